/*
 * Describes the multi-line text and the one-line text field. Each has its own field table, while
 * WexDescrXmTextCommon creates the widget by the name from WidgetType and later hands it the four
 * callbacks. The text field goes one step further in InitWidget and masks its text when it is a
 * password field.
 */
#include "WexDescrXmText.h"

#include "WexWidXmText.h"
#include "WexWidgetResources.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmText, WexDescrXmPrimitive);
ORK_STORED_CLASS(WexDescrXmTextField, WexDescrXmPrimitive);

namespace {
// The field is sent as an int, not as the unsigned char that the other word-valued resources use,
// since Motif declares XmNeditMode that way. The default, 1, is single-line, so a multi-line text
// has to ask for it.
const WexWord EditModes[] = {{"XmMULTI_LINE_EDIT", 0}, {"XmSINGLE_LINE_EDIT", 1}};
const WexWordTable EditModeWords = WEX_WORD_TABLE(EditModes, 1, "Unknown value for edit mode.");
} // namespace

// The rows both text kinds end with: the font from the first version on,
// then the callbacks.
#define WEX_TEXT_COMMON_FIELDS                                                   \
  WEX_FIELD(TheFontList).Key("fontList").Res(XmNfontList, WexAs::Font).Since(1), \
    WEX_FIELD(TheCBTextUpdate).Key("TextUpdateCB"), WEX_FIELD(TheCBTextGet).Key("TextGetCB"), \
    WEX_FIELD(TheCBLosingFocus).Key("LosingFocusCB"), WEX_FIELD(TheCBQueryEditable).Key("QueryEditableCB")

// The two tables have different versions: the font arrived with 1 in both, the password flag with
// 2 in the text field only. New rows go in with a higher Since so that older records can still be
// read.
WEX_DESCR_FIELDS_DEFINE(WexDescrXmText, WexDescrXmPrimitive)

WEX_FIELD_TABLE(WexDescrXmText, 1, "WexViewXmText", "WexCntr", false, nullptr,
  {
    WEX_FIELD(TheEditMode).Default(1).Key("editMode", &EditModeWords).Res(XmNeditMode, WexAs::Int),
    WEX_FIELD(TheEditableFlag).Default(true).Key("editable").Res(XmNeditable, WexAs::Flag),
    WEX_FIELD(TheWordWrapFlag).Key("wordWrap").Res(XmNwordWrap, WexAs::Flag),
    WEX_FIELD(TheScrollHorizontal).Default(true).Key("scrollHorizontal").Res(XmNscrollHorizontal, WexAs::Flag),
    WEX_FIELD(TheScrollVertical).Default(true).Key("scrollVertical").Res(XmNscrollVertical, WexAs::Flag),
    WEX_FIELD(TheScrollLeftSide).Key("scrollLeftSide").Res(XmNscrollLeftSide, WexAs::Flag),
    WEX_FIELD(TheScrollTopSide).Key("scrollTopSide").Res(XmNscrollTopSide, WexAs::Flag),
    WEX_TEXT_COMMON_FIELDS,
  })

WEX_DESCR_FIELDS_DEFINE(WexDescrXmTextField, WexDescrXmPrimitive)

WEX_FIELD_TABLE(WexDescrXmTextField, 2, "WexViewXmTextField", "WexCntr", false, nullptr,
  {
    WEX_FIELD(TheNumbOfColumns).Key("columns").Res(XmNcolumns, WexAs::Short, WexWhen::Positive),
    WEX_FIELD(TheEditableFlag).Default(true).Key("editable").Res(XmNeditable, WexAs::Flag),
    WEX_TEXT_COMMON_FIELDS,
    WEX_FIELD(ThePasswordFlag).Key("password").Since(2),
  })

bool WexDescrXmTextField::InitWidget(WexHandle& aWidget)
{
  // Sets the callbacks through the common part before the field is masked.
  WexDescrXmTextCommon::InitWidget(aWidget);
  // The flag has no resource row, so masking happens only through this call on the widget object.
  if (ThePasswordFlag)
    WexIfWidgetOf<WexWidXmTextFieldWexHandle>(aWidget, [](auto& aField) { aField->MaskText(); });
  return true;
}

// Makes the widget alone; the callbacks wait for InitWidget, which the owning composite calls once
// its children exist.
void WexDescrXmTextCommon::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget(WidgetType(), aParent, aOut);
}

bool WexDescrXmTextCommon::InitWidget(WexHandle& aWidget)
{
  WexDescrXmPrimitive::InitWidget(aWidget);
  // The handle is of the common widget type, so one block serves both text kinds.
  WexIfWidgetOf<WexWidXmTextCommonWexHandle>(aWidget, [this](auto& aText) {
    aText->SetTextUpdateCB(TheCBTextUpdate);
    aText->SetTextGetCB(TheCBTextGet);
    aText->SetLosingFocusCB(TheCBLosingFocus);
    aText->SetQueryEditableCB(TheCBQueryEditable);
  });
  return true;
}
