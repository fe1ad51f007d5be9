/*
 * Reads a message entry from a source stream and stores it with its text or callback. Load fills
 * the fields from tokens, and Attributes saves and restores them.
 */
#include "WexMsgString.h"

#include "WexMonitor.h"
#include "WexTokenDefs.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_STORED_CLASS(WexMsgString, WexModel);

void WexMsgString::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexMsgString");
  WexModel::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheMsg", TheMsg);
  aDevice.Attribute("TheCBDescr", TheCBDescr);
  // The id is stored by its name: numbers hold for one run only.
  OrkDString name = Identifier.GetName();
  // When saving, this variable carries the current name out; when restoring, it receives the
  // stored one, which is then looked up.
  aDevice.Attribute("Identifier", name);
  if (aDevice.IsRestore())
    Identifier.SetByName(name);
  aDevice.EndClass();
}

bool WexMsgString::Load(QamLexStream& aStream)
{
  if (!aStream.IsOk() || !aStream.IsToken())
    return false;
  aStream.Check(TokIdent);
  OrkDString name;
  aStream.GetText(name);
  Identifier.SetByName(name);
  // An unknown id is reported but the rest of the entry is still read, so the stream moves past
  // it.
  if (Identifier == WexIdUndefined)
    WexError("Uknown message id: %s", static_cast<const char*>(name));
  Update();
  aStream.Next(TokEqual);
  aStream.Next();
  if (WexIsTokenOf(aStream, TokDQString)) {
    // The text is taken before Next, which replaces the current token.
    bool result = aStream.IsOk();
    if (result)
      aStream.GetText(TheMsg);
    aStream.Next(TokEOA);
    return result;
  }
  if (WexIsTokenOf(aStream, TokIdent))
    return TheCBDescr.ReadCallback(aStream);
  aStream.Error("Quoted string or callback must be specified.");
  return false;
}

WexId& WexMsgString::GetIdentifier(WexId& aOut) const
{
  aOut = Identifier;
  return aOut;
}

OrkDString& WexMsgString::GetMsg(OrkDString& aOut) const
{
  aOut = TheMsg;
  return aOut;
}
