#include "WexDescrXmText.h"

#include "WexWidXmText.h"
#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmText, WexDescrXmPrimitive);
ORK_STORED_CLASS(WexDescrXmTextField, WexDescrXmPrimitive);

namespace {
const short TextVersion = 1;
const WexWord EditModes[] = {{"XmMULTI_LINE_EDIT", 0}, {"XmSINGLE_LINE_EDIT", 1}};
const WexWordTable EditModeWords = WEX_WORD_TABLE(EditModes, 1, "Unknown value for edit mode.");
} // namespace

bool WexTextDescrParts::ReadKey(QamLexStream& aStream)
{
  struct CallbackKey {
    const char* key;
    WexCBDescr* field;
  } callbacks[] = {{"TextUpdateCB", &TheCBTextUpdate},
                   {"TextGetCB", &TheCBTextGet},
                   {"QueryEditableCB", &TheCBQueryEditable},
                   {"LosingFocusCB", &TheCBLosingFocus}};
  for (CallbackKey& callback : callbacks) {
    if (WexDescr::IsKey(aStream, callback.key)) {
      callback.field->ReadSource(aStream);
      return true;
    }
  }
  if (!WexDescr::IsKey(aStream, "fontList"))
    return false;
  WexDescr::ReadString(aStream, TheFontList);
  return true;
}

void WexTextDescrParts::Store(OrkSaveDevice& aDevice, short aVersion)
{
  if (aVersion >= 1)
    aDevice.Attribute("TheFontList", TheFontList);
  aDevice.Attribute("TheCBTextUpdate", TheCBTextUpdate);
  aDevice.Attribute("TheCBTextGet", TheCBTextGet);
  aDevice.Attribute("TheCBLosingFocus", TheCBLosingFocus);
  aDevice.Attribute("TheCBQueryEditable", TheCBQueryEditable);
}

void WexTextDescrParts::Init(WexHandle& aWidget)
{
  WexWidXmTextCommonWexHandle text;
  text.AssignIfOfType(aWidget);
  if (text.IsNull())
    return;
  text->SetTextUpdateCB(TheCBTextUpdate);
  text->SetTextGetCB(TheCBTextGet);
  text->SetLosingFocusCB(TheCBLosingFocus);
  text->SetQueryEditableCB(TheCBQueryEditable);
}

WexDescrXmText::WexDescrXmText()
  : TheEditMode(1), TheEditableFlag(true), TheWordWrapFlag(false), TheScrollHorizontal(true),
    TheScrollVertical(true), TheScrollLeftSide(false), TheScrollTopSide(false)
{
  SetDefView("WexViewXmText");
  SetDefController("WexCntr");
}

void WexDescrXmText::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmText");
  WexDescrXmPrimitive::Attributes(aDevice);
  short version = TextVersion;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheEditMode", TheEditMode);
  aDevice.Attribute("TheEditableFlag", TheEditableFlag);
  aDevice.Attribute("TheWordWrapFlag", TheWordWrapFlag);
  aDevice.Attribute("TheScrollHorizontal", TheScrollHorizontal);
  aDevice.Attribute("TheScrollVertical", TheScrollVertical);
  aDevice.Attribute("TheScrollLeftSide", TheScrollLeftSide);
  aDevice.Attribute("TheScrollTopSide", TheScrollTopSide);
  TheParts.Store(aDevice, version);
  if (version < TextVersion)
    Update();
  aDevice.EndClass();
}

bool WexDescrXmText::ReadOwnKey(QamLexStream& aStream)
{
  const WexIntKey keys[] = {{"editMode", &TheEditMode, &EditModeWords}};
  if (WexReadIntKey(aStream, keys) || TheParts.ReadKey(aStream))
    return true;
  struct FlagKey {
    const char* key;
    bool* field;
  } flags[] = {{"editable", &TheEditableFlag},
               {"wordWrap", &TheWordWrapFlag},
               {"scrollHorizontal", &TheScrollHorizontal},
               {"scrollVertical", &TheScrollVertical},
               {"scrollLeftSide", &TheScrollLeftSide},
               {"scrollTopSide", &TheScrollTopSide}};
  for (FlagKey& flag : flags) {
    if (IsKey(aStream, flag.key)) {
      ReadBool(aStream, *flag.field);
      return true;
    }
  }
  return false;
}

void WexDescrXmText::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget("WexWidXmText", aParent, aOut);
}

bool WexDescrXmText::InitWidget(WexHandle& aWidget)
{
  WexDescrXmPrimitive::InitWidget(aWidget);
  TheParts.Init(aWidget);
  return true;
}

void WexDescrXmText::FillResources(WexWidgetResources& aResources)
{
  WexDescrXmPrimitive::FillResources(aResources);
  aResources.Add(XmNeditMode, TheEditMode);
  aResources.Add(XmNeditable, TheEditableFlag);
  aResources.Add(XmNwordWrap, TheWordWrapFlag);
  aResources.Add(XmNscrollHorizontal, TheScrollHorizontal);
  aResources.Add(XmNscrollVertical, TheScrollVertical);
  aResources.Add(XmNscrollLeftSide, TheScrollLeftSide);
  aResources.Add(XmNscrollTopSide, TheScrollTopSide);
  TheParts.AddFontList(aResources);
}

WexDescrXmTextField::WexDescrXmTextField() : TheNumbOfColumns(0), TheEditableFlag(true)
{
  SetDefView("WexViewXmTextField");
  SetDefController("WexCntr");
}

void WexDescrXmTextField::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmTextField");
  WexDescrXmPrimitive::Attributes(aDevice);
  short version = TextVersion;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheNumbOfColumns", TheNumbOfColumns);
  aDevice.Attribute("TheEditableFlag", TheEditableFlag);
  TheParts.Store(aDevice, version);
  if (version < TextVersion)
    Update();
  aDevice.EndClass();
}

bool WexDescrXmTextField::ReadOwnKey(QamLexStream& aStream)
{
  const WexIntKey keys[] = {{"columns", &TheNumbOfColumns, nullptr}};
  if (WexReadIntKey(aStream, keys) || TheParts.ReadKey(aStream))
    return true;
  if (!IsKey(aStream, "editable"))
    return false;
  ReadBool(aStream, TheEditableFlag);
  return true;
}

void WexDescrXmTextField::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget("WexWidXmTextField", aParent, aOut);
}

bool WexDescrXmTextField::InitWidget(WexHandle& aWidget)
{
  WexDescrXmPrimitive::InitWidget(aWidget);
  TheParts.Init(aWidget);
  return true;
}

void WexDescrXmTextField::FillResources(WexWidgetResources& aResources)
{
  WexDescrXmPrimitive::FillResources(aResources);
  if (TheNumbOfColumns > 0)
    aResources.Add(XmNcolumns, static_cast<short>(TheNumbOfColumns));
  aResources.Add(XmNeditable, TheEditableFlag);
  TheParts.AddFontList(aResources);
}
