/*
 * Moves the value of a table row between its three forms: the text of the source stream, an
 * attribute of the saved record and a Motif resource. The templates in the header visit a row's
 * member pointer, and the type of the member picks the overload here. Results go back through
 * references, and nothing is kept between calls. For a resource, a number is first tested against
 * the row's condition and then converted to the type the row names.
 */
#include "WexDescrFields.h"

#include "WexDescr.h"
#include "WexDescrXmPrimitive.h"
#include "WexWidgetResources.h"

#include "OrkSaveDevice.h"

void WexReadFieldValue(QamLexStream& aStream, int& aOut, const WexWordTable* aWords)
{
  // WexReadFieldKey passes the row's words for int members; a null table means a plain integer.
  if (aWords)
    WexReadWord(aStream, *aWords, aOut);
  else
    WexDescr::ReadInt(aStream, aOut);
}

void WexReadFieldValue(QamLexStream& aStream, bool& aOut)
{
  WexDescr::ReadBool(aStream, aOut);
}

void WexReadFieldValue(QamLexStream& aStream, char& aOut)
{
  OrkDString text;
  WexDescr::ReadString(aStream, text);
  // An empty text gives the null character, and "abc" gives 'a'.
  aOut = text.IsEmpty() ? 0 : static_cast<const char*>(text)[0];
}

void WexReadFieldValue(QamLexStream& aStream, OrkDString& aOut, bool aIdent)
{
  if (aIdent)
    WexDescr::ReadIdent(aStream, aOut);
  else
    WexDescr::ReadString(aStream, aOut);
}

void WexReadFieldValue(QamLexStream& aStream, WexCBDescr& aOut)
{
  aOut.ReadSource(aStream);
}

void WexStoreFieldValue(OrkSaveDevice& aDevice, const char* aName, int& aValue)
{
  aDevice.Attribute(aName, aValue);
}

void WexStoreFieldValue(OrkSaveDevice& aDevice, const char* aName, bool& aValue)
{
  aDevice.Attribute(aName, aValue);
}

void WexStoreFieldValue(OrkSaveDevice& aDevice, const char* aName, char& aValue)
{
  aDevice.Attribute(aName, aValue);
}

void WexStoreFieldValue(OrkSaveDevice& aDevice, const char* aName, OrkDString& aValue)
{
  aDevice.Attribute(aName, aValue);
}

void WexStoreFieldValue(OrkSaveDevice& aDevice, const char* aName, WexCBDescr& aValue)
{
  aDevice.Attribute(aName, aValue);
}

short WexStoreVersion(OrkSaveDevice& aDevice, short aCurrent)
{
  short version = aCurrent;
  // The variable goes by reference, so the record's version can replace the current one.
  // WexStoreFields then skips newer rows: with a record of version 1, a row since 2 keeps its
  // default.
  aDevice.Attribute("_theVersion", version);
  return version;
}

bool WexIsFieldKey(QamLexStream& aStream, const char* aKey)
{
  return WexDescr::IsKey(aStream, aKey);
}

namespace {
// A value of 0 passes NotNegative but not Positive. With a default of 5, NotDefault drops a 5,
// though Positive would send it.
bool IsWanted(WexWhen aWhen, int aValue, int aDefault)
{
  switch (aWhen) {
  case WexWhen::Positive:
    return aValue > 0;
  case WexWhen::NotNegative:
    return aValue >= 0;
  case WexWhen::NotDefault:
    return aValue != aDefault;
  case WexWhen::AnyValue:
    break;
  }
  return true;
}

// The casts narrow before the value widens to XtArgVal: 300 as UChar goes out as 44, while -1 as
// Position stays -1.
XtArgVal AsArg(WexAs aAs, int aValue)
{
  switch (aAs) {
  case WexAs::UChar:
    return static_cast<unsigned char>(aValue);
  case WexAs::Dimension:
    return static_cast<Dimension>(aValue);
  case WexAs::Position:
    return static_cast<Position>(aValue);
  case WexAs::Short:
    return static_cast<short>(aValue);
  case WexAs::Flag:
    return aValue != 0;
  default:
    return aValue;
  }
}
} // namespace

void WexAddFieldResource(WexWidgetResources& aResources, const char* aResource, WexAs aAs, WexWhen aWhen,
                         int aValue, int aDefault)
{
  if (IsWanted(aWhen, aValue, aDefault))
    aResources.Add(aResource, AsArg(aAs, aValue));
}

void WexAddFieldResource(WexWidgetResources& aResources, const char* aResource, WexAs aAs, const OrkDString& aText)
{
  // Only XmStringIfSet tests for an empty text here. A Font row's resource name is not passed on,
  // but without one WexFillFieldResources would not pick up the row.
  switch (aAs) {
  case WexAs::Colour:
    WexAddColour(aResources, aResource, aText);
    break;
  case WexAs::Font:
    WexAddFontList(aResources, aText);
    break;
  case WexAs::XmStringIfSet:
    if (!aText.IsEmpty())
      aResources.AddXmString(aResource, aText);
    break;
  default:
    aResources.AddXmString(aResource, aText);
    break;
  }
}
