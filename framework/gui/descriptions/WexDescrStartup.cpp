/*
 * Reads the entries of a startup description, stores them and later opens the tools they name.
 * ReadEntry fills two arrays in step, so one index describes one tool in both, and Create walks
 * them in that order. A tool that fails to open by name alone is remembered in a flag, which
 * outlives Create until FetchResult reads it.
 */
#include "WexDescrStartup.h"

#include "WexMonitor.h"
#include "WexTokenDefs.h"
#include "WexToolHost.h"
#include "WexWrp.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_STORED_CLASS(WexDescrStartup, WexDescr);

void WexDescrStartup::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrStartup");
  WexDescr::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheToolNames", TheToolNames);
  aDevice.Attribute("TheWrpNames", TheWrpNames);
  aDevice.EndClass();
}

bool WexDescrStartup::ReadSource(QamLexStream& aStream)
{
  while (aStream.IsOk() && aStream.IsToken() && !WexIsTokenOf(aStream, TokEnd) &&
         !WexIsTokenOf(aStream, TokIndWid)) {
    if (!IsKey(aStream, "Startup") || !ReadEntry(aStream))
      return false;
    aStream.Next();
  }
  return true;
}

bool WexDescrStartup::ReadEntry(QamLexStream& aStream)
{
  OrkDString name;
  OrkDStringOrkPersArray args;
  ReadIdentArgs(aStream, name, args);
  // Leaves before either array grows, so an entry that could not be read adds nothing.
  if (!aStream.IsOk())
    return true;
  if (name == "WexOpenToolOnWrp") {
    if (args.Size() != 2) {
      aStream.Error("WexOpenToolOnWrp: Two arguments expected.");
      return true;
    }
    TheWrpNames.Append(args[0]);
    TheToolNames.Append(args[1]);
  } else if (name == "WexOpenTool") {
    if (args.Size() != 1) {
      aStream.Error("WexOpenTool: One arguments expected.");
      return true;
    }
    // The empty class name marks a tool opened by name alone and keeps the arrays the same length.
    // WexOpenTool("a") followed by WexOpenToolOnWrp("W", "b") gives the wrapper names "", "W" and
    // the tool names "a", "b".
    TheWrpNames.Append(OrkDString());
    TheToolNames.Append(args[0]);
  } else {
    aStream.Error("Unknown key.");
  }
  return true;
}

void WexDescrStartup::Create(WexHandle&, WexHandle& aOut)
{
  aOut.Release();
  for (int i = 0; i < TheToolNames.Size(); i++) {
    if (TheWrpNames[i].IsEmpty()) {
      // A failure only clears the flag; the loop goes on, so the remaining tools still get their
      // turn.
      if (!WexTools()->OpenNamedTool(TheToolNames[i]))
        TheRunFlag = false;
      continue;
    }
    WexWrpWexHandle wrapper;
    if (!wrapper.CanCreate(TheWrpNames[i])) {
      WexError("Cannot create object of type %s.", static_cast<const char*>(TheWrpNames[i]));
      continue;
    }
    wrapper.Create(TheWrpNames[i]);
    // The wrapper has its model before a tool is opened on it.
    wrapper->AttachOwnModel();
    WexTools()->OpenToolOnWrp(TheToolNames[i], wrapper);
  }
}

bool WexDescrStartup::FetchResult()
{
  bool result = TheRunFlag;
  // Create only ever clears the flag, so without this reset one failed run would make the later
  // ones look failed too.
  TheRunFlag = true;
  return result;
}
