/*
 * Reads a callback reference from a token stream, saves its name and argument texts, and holds the
 * resolved callback in memory only. ReadSource moves past the equals sign to the name,
 * ReadCallback takes the name and lets ReadArgs take the bracketed texts, then checks the end
 * token. Success is judged by the state of the stream at the end. The descriptor deletes the
 * callback it holds.
 */
#include "WexCBDescr.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexTokenDefs.h"

#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_PERSISTENT_NAMES(WexCBDescr, OrkPersistent)

namespace {
bool AtChar(QamLexStream& aStream, char aChar)
{
  return aStream.IsOk() && aStream.IsChar() && aStream.GetChar() == aChar;
}
} // namespace

WexCBDescr::WexCBDescr() : TheCallback(nullptr) {}

WexCBDescr::~WexCBDescr()
{
  delete TheCallback;
}

void WexCBDescr::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexCBDescr");
  OrkPersistent::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheName", TheName);
  aDevice.Attribute("TheArgs", TheArgs);
  aDevice.EndClass();
}

bool WexCBDescr::ReadSource(QamLexStream& aStream)
{
  aStream.Next(TokEqual);
  aStream.Next(TokIdent);
  return ReadCallback(aStream);
}

bool WexCBDescr::ReadCallback(QamLexStream& aStream)
{
  if (aStream.IsOk()) {
    aStream.GetText(TheName);
    aStream.Next();
  }
  ReadArgs(aStream, TheArgs);
  aStream.Check(TokEOA);
  return aStream.IsOk();
}

int WexCBDescr::ReadArgs(QamLexStream& aStream, OrkDStringOrkPersArray& aArgs)
{
  aArgs.SetSize(0);
  // The arguments are optional: without an opening bracket the stream stays where it is and the
  // list is left empty.
  if (!AtChar(aStream, '('))
    return 0;
  OrkDString text;
  // Each pass starts on the token before a text. For ("a", "b") the first starts on the bracket
  // and the second on the comma; the closing bracket then ends the loop and is checked below.
  while (aStream.Next(TokDQString)) {
    aStream.GetText(text);
    aArgs.Append(text);
    aStream.Next();
    if (!AtChar(aStream, ','))
      break;
  }
  aStream.Check(')');
  aStream.Next();
  return aArgs.Size();
}

void WexCBDescr::Copy(const WexCBDescr& aOther)
{
  TheName = aOther.TheName;
  TheArgs = aOther.TheArgs;
  // Cloned before the held one goes: aOther may be this descriptor.
  WexCallback* clone = aOther.TheCallback ? aOther.TheCallback->Clone() : nullptr;
  delete TheCallback;
  TheCallback = clone;
}

bool WexCBDescr::SetCallback(WexCallback* aCallback)
{
  // Setting the callback already held must not delete it, or the descriptor would keep a dangling
  // pointer.
  if (aCallback != TheCallback)
    delete TheCallback;
  TheCallback = aCallback;
  return true;
}

void WexCBDescr::FillArgs(WexCBArgs& aArgs) const
{
  // Overwrites from index 0 on and removes nothing: two texts put into a block with three
  // arguments leave argument 2 as it was.
  for (int i = 0; i < TheArgs.Size(); i++)
    aArgs.SetArgs(i, TheArgs[i]);
}
