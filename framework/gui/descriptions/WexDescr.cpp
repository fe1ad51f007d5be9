/*
 * Supplies what stored descriptions share: their name, creation operations that only report an
 * error until a subclass overrides them, and the readers for one "key = value ;" statement. A
 * reading loop tests the current item with IsKey, calls the matching reader, which ends on the
 * closing token, and then advances once more to reach the next key. The readers return no failure:
 * it stays in the stream's state, which the loop has to test. A static object hands ReadBody to
 * the setup manager, which thereby reaches the ReadSource of the concrete class.
 */
#include "WexDescr.h"

#include "WexCBDescr.h"
#include "WexMonitor.h"
#include "WexSetupManager.h"
#include "WexTokenDefs.h"

#include "OrkSaveDevice.h"
#include "QamLexStream.h"

#include <strings.h>

ORK_PERSISTENT_NAMES(WexDescr, WexModel)

namespace {
// The description classes read their own bodies; the setup manager, which
// reads the frame around them, reaches them through this.
bool ReadBody(OrkHandle& aDescr, const OrkDString& aName, QamLexStream& aStream)
{
  WexDescrOrkHandle descr;
  WexOrkAssignIfOfType(descr, aDescr);
  if (descr.IsNull())
    return false;
  descr->SetName(aName);
  return descr->ReadSource(aStream);
}

// The constructor runs during static initialisation, so linking this file in is enough to register
// the reader, and WexSetDescriptionReader has to work that early.
struct RegisterReader {
  RegisterReader() { WexSetDescriptionReader(ReadBody); }
} TheReaderRegistration;

// "=" and the next item, which must be of the kind; the value's text.
void ReadValue(QamLexStream& aStream, const QamToken& aKind, OrkDString& aOut)
{
  if (aStream.Next(TokEqual) && aStream.Next(aKind))
    aStream.GetText(aOut);
}
} // namespace

// The wanted class is asked of aOut itself, so the static type of the handle passed in selects the
// test. aOut is released before aOther is looked at; the two must not be the same handle.
bool WexOrkAssignIfOfType(OrkHandle& aOut, const OrkHandle& aOther)
{
  aOut.Release();
  OrkHandle other = aOther;
  if (!other.IsNull() && other->IsOfType(aOut.ClassName()))
    aOut = other;
  return !aOut.IsNull();
}

// TheInstanceName is not handed to the device, so it is not part of the stored form.
void WexDescr::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescr");
  WexModel::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheName", TheName);
  aDevice.EndClass();
}

bool WexDescr::ReadSource(QamLexStream&)
{
  return false;
}

void WexDescr::Create(WexHandle&, WexHandle& aOut)
{
  WexError("Create for '%s' not implemented.", static_cast<const char*>(TheName));
  aOut.Release();
}

void WexDescr::CreatePopup(WexHandle&, WexHandle& aOut)
{
  WexError("CreatePopup for '%s' not implemented.", static_cast<const char*>(TheName));
  aOut.Release();
}

void WexDescr::SetWrapper(WexHandle&)
{
  WexError("SetWrapper for '%s' not implemented.", static_cast<const char*>(TheName));
}

void WexDescr::SetName(const OrkDString& aName)
{
  TheName = aName;
  Update();
}

void WexDescr::GetWidgetName(OrkDString& aOut) const
{
  aOut = TheInstanceName.IsEmpty() ? TheName : TheInstanceName;
}

// Does not advance the stream, so a chain of calls can try one item against many keys.
bool WexDescr::IsKey(QamLexStream& aStream, const char* aKey)
{
  if (!aStream.IsOk() || !WexIsTokenOf(aStream, TokIdent))
    return false;
  OrkDString text;
  aStream.GetText(text);
  return text == aKey;
}

// For "x = 12 ;" the text is "12" and aOut becomes 12. Without a convertible value aOut keeps what
// it held, so defaults survive.
void WexDescr::ReadInt(QamLexStream& aStream, int& aOut)
{
  OrkDString text;
  ReadValue(aStream, TokInt, text);
  long value = 0;
  if (aStream.IsOk() && text.ToLong(value))
    aOut = static_cast<int>(value);
  aStream.Next(TokEOA);
}

void WexDescr::ReadString(QamLexStream& aStream, OrkDString& aOut)
{
  ReadValue(aStream, TokDQString, aOut);
  aStream.Next(TokEOA);
}

void WexDescr::ReadIdent(QamLexStream& aStream, OrkDString& aOut)
{
  ReadValue(aStream, TokIdent, aOut);
  aStream.Next(TokEOA);
}

void WexDescr::ReadIdentArgs(QamLexStream& aStream, OrkDString& aOut, OrkDStringOrkPersArray& aArgs)
{
  ReadValue(aStream, TokIdent, aOut);
  aStream.Next();
  ReadArgList(aStream, aArgs);
  // Check, not Next: the item after the argument list is already the current one.
  aStream.Check(TokEOA);
}

bool WexDescr::ReadIdentOrString(QamLexStream& aStream, OrkDString& aOut)
{
  OrkDStringOrkPersArray none;
  bool ident = ReadIdentOrStringArgs(aStream, aOut, none);
  return ident;
}

// False means a quoted string or a failed read; only the stream's state tells the two apart.
bool WexDescr::ReadIdentOrStringArgs(QamLexStream& aStream, OrkDString& aOut, OrkDStringOrkPersArray& aArgs)
{
  bool ident = false;
  if (aStream.Next(TokEqual) && aStream.Next()) {
    ident = WexIsTokenOf(aStream, TokIdent);
    if (ident || WexIsTokenOf(aStream, TokDQString))
      aStream.GetText(aOut);
    else
      aStream.Error("Illegal value type.\n");
  }
  aStream.Next();
  ReadArgList(aStream, aArgs);
  aStream.Check(TokEOA);
  return ident;
}

// Case is ignored, so "TRUE" is accepted; other words set a stream error and leave aOut alone.
void WexDescr::ReadBool(QamLexStream& aStream, bool& aOut)
{
  OrkDString text;
  ReadValue(aStream, TokIdent, text);
  if (aStream.IsOk()) {
    if (strcasecmp(text, "true") == 0)
      aOut = true;
    else if (strcasecmp(text, "false") == 0)
      aOut = false;
    else
      aStream.Error("Value true or false expected.");
  }
  aStream.Next(TokEOA);
}

int WexDescr::ReadArgList(QamLexStream& aStream, OrkDStringOrkPersArray& aArgs)
{
  WexCBDescr reader;
  return reader.ReadArgs(aStream, aArgs);
}
