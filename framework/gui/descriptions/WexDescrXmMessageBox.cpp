/*
 * Describes the Motif message, selection and file-selection dialogs by tables and creates them as
 * popups. The word tables turn Motif constant names into numbers, and each field table ties
 * members to their source keys and, where there is one, to a Motif resource. CreatePopup makes the
 * widget through CreateManager; InitWidget hands over what has no resource row, such as the
 * callbacks and the symbol. The file-selection box adds only rows and a widget type, and inherits
 * both methods from the selection box.
 */
#include "WexDescrXmMessageBox.h"

#include "WexWidXmMessageBox.h"
#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

// The stored base is the bulletin board, although the C++ base is WexDescrXmDialogBox. The members
// that come from the dialog base therefore have to be listed in the table of each dialog, which is
// what the shared row macros below are for.
ORK_STORED_CLASS(WexDescrXmMessageBox, WexDescrXmBulletinBoard);
ORK_STORED_CLASS(WexDescrXmSelectionBox, WexDescrXmBulletinBoard);
ORK_STORED_CLASS(WexDescrXmFileSelectionBox, WexDescrXmSelectionBox);

namespace {
// The numbers are the values Motif receives for XmNdialogType, so they must stay equal to its own
// constants. XmDIALOG_MESSAGE, 3, is also the default of the field.
const WexWord MessageTypes[] = {{"XmDIALOG_ERROR", 1},    {"XmDIALOG_INFORMATION", 2}, {"XmDIALOG_MESSAGE", 3},
                                {"XmDIALOG_QUESTION", 4}, {"XmDIALOG_WARNING", 5},     {"XmDIALOG_WORKING", 6}};
const WexWord SelectionTypes[] = {{"XmDIALOG_WORK_AREA", 0}, {"XmDIALOG_PROMPT", 1}, {"XmDIALOG_SELECTION", 2},
                                  {"XmDIALOG_COMMAND", 3},   {"XmDIALOG_FILE_SELECTION", 4}};
// The values are bits: 1 for directories and 2 for regular files, so XmFILE_ANY_TYPE is 1 | 2 = 3.
const WexWord FileTypes[] = {{"XmFILE_DIRECTORY", 1}, {"XmFILE_REGULAR", 2}, {"XmFILE_ANY_TYPE", 3}};
const WexWordTable MessageTypeWords = WEX_WORD_TABLE(MessageTypes, 3, "Unknown value for dialog type.");
const WexWordTable SelectionTypeWords = WEX_WORD_TABLE(SelectionTypes, 2, "Unknown value for dialog type.");
const WexWordTable FileTypeWords = WEX_WORD_TABLE(FileTypes, 3, "Unknown value for file type mask.");
} // namespace

// The rows the dialogs share: the button callbacks and the button labels,
// each run of three in the place the record of each dialog gives it. The
// title goes to Motif before the labels.
#define WEX_BUTTON_CALLBACK_FIELDS \
  WEX_FIELD(TheOkCB).Key("OkCB"), WEX_FIELD(TheCancelCB).Key("CancelCB"), WEX_FIELD(TheHelpCB).Key("HelpCB")
// The macros name members that neither dialog class declares itself; they are reached through the
// dialog base. Each one ends without a comma, so the table that uses it adds its own.
#define WEX_BUTTON_LABEL_FIELDS                                                      \
  WEX_FIELD(TheOkLabel).Key("okLabelString").Res(XmNokLabelString, WexAs::XmString), \
    WEX_FIELD(TheCancelLabel).Key("cancelLabelString").Res(XmNcancelLabelString, WexAs::XmString), \
    WEX_FIELD(TheHelpLabel).Key("helpLabelString").Res(XmNhelpLabelString, WexAs::XmString)
#define WEX_DIALOG_TITLE_FIELD \
  WEX_FIELD(TheDialogTitle).Key("dialogTitle").Res(XmNdialogTitle, WexAs::XmStringIfSet).Place(-1)

// Callbacks have a key but no resource, as they are given to the widget object in InitWidget. The
// order of the rows is part of the record, so a row should not be moved to change the order in
// which Motif gets the resources; Place does that.
WEX_DESCR_FIELDS_DEFINE(WexDescrXmMessageBox, WexDescrXmDialogBox)

WEX_FIELD_TABLE(WexDescrXmMessageBox, 0, "WexViewXmMessageBox", nullptr, false, nullptr,
  {
    WEX_BUTTON_CALLBACK_FIELDS,
    WEX_FIELD(TheMessageUpdateCB).Key("MessageUpdateCB"),
    WEX_FIELD(TheUpdateTitleCB).Key("TitleUpdateCB"),
    WEX_BUTTON_LABEL_FIELDS,
    WEX_FIELD(TheMessageString).Key("messageString").Res(XmNmessageString, WexAs::XmString),
    WEX_FIELD(TheDialogType).Default(3).Key("dialogType", &MessageTypeWords).Res(XmNdialogType, WexAs::UChar),
    WEX_DIALOG_TITLE_FIELD,
    WEX_FIELD(TheSymbolPixmap).Key("symbolPixmap"),
  })

void WexDescrXmMessageBox::CreatePopup(WexHandle& aParent, WexHandle& aOut)
{
  // The last argument asks for a popup; the children are created by the same call.
  CreateManager("WexWidXmMessageBox", aParent, aOut, true);
}

bool WexDescrXmMessageBox::InitWidget(WexHandle& aWidget)
{
  // The result of the base is not used; this method returns true whatever the base reports.
  WexDescrXmDialogBox::InitWidget(aWidget);
  WexIfWidgetOf<WexWidXmMessageBoxWexHandle>(aWidget, [this](auto& aBox) {
    InitButtons(aBox);
    aBox->SetMessageUpdateCB(TheMessageUpdateCB);
    // The symbol has no resource row, so this is its only way to the widget. Without a name the
    // box keeps the symbol that belongs to its dialog type.
    if (!TheSymbolPixmap.IsEmpty())
      aBox->SetSymbolPixmap(TheSymbolPixmap);
  });
  return true;
}

// The dialog type and the must-match flag carry Place(1), which sets their place among the
// resources apart from their place in the record. ListSort has no resource and is applied in
// InitWidget.
WEX_DESCR_FIELDS_DEFINE(WexDescrXmSelectionBox, WexDescrXmDialogBox)

WEX_FIELD_TABLE(WexDescrXmSelectionBox, 0, "WexViewXmSelectionBox", nullptr, false, nullptr,
  {
    WEX_BUTTON_CALLBACK_FIELDS,
    WEX_FIELD(TheApplyCB).Key("ApplyCB"),
    WEX_FIELD(TheListUpdateCB).Key("ListUpdateCB"),
    WEX_FIELD(TheUpdateTitleCB).Key("TitleUpdateCB"),
    WEX_BUTTON_LABEL_FIELDS,
    WEX_FIELD(TheApplyLabel).Key("applyLabelString").Res(XmNapplyLabelString, WexAs::XmString),
    WEX_FIELD(TheListLabel).Key("listLabelString").Res(XmNlistLabelString, WexAs::XmString),
    WEX_FIELD(TheSelectionLabel).Key("selectionLabelString").Res(XmNselectionLabelString, WexAs::XmString),
    WEX_DIALOG_TITLE_FIELD,
    WEX_FIELD(TheDialogType).Default(2).Key("dialogType", &SelectionTypeWords).Res(XmNdialogType, WexAs::UChar).Place(1),
    WEX_FIELD(TheTextColumns).Default(20).Key("textColumns").Res(XmNtextColumns, WexAs::Short),
    WEX_FIELD(TheMustMatchFlag).Key("mustMatch").Res(XmNmustMatch, WexAs::Flag).Place(1),
    WEX_FIELD(TheListSort).Key("ListSort"),
  })

void WexDescrXmSelectionBox::CreatePopup(WexHandle& aParent, WexHandle& aOut)
{
  // WidgetType is virtual, so the same code creates the file-selection box when the description is
  // of that class.
  CreateManager(WidgetType(), aParent, aOut, true);
}

bool WexDescrXmSelectionBox::InitWidget(WexHandle& aWidget)
{
  WexDescrXmDialogBox::InitWidget(aWidget);
  WexIfWidgetOf<WexWidXmSelectionBoxWexHandle>(aWidget, [this](auto& aBox) {
    InitButtons(aBox);
    aBox->SetApplyCB(TheApplyCB);
    aBox->SetListUpdateCB(TheListUpdateCB);
    // The label doubles as the switch for the button: a text in applyLabelString shows the Apply
    // button, an empty one hides it.
    aBox->ShowApplyButton(!TheApplyLabel.IsEmpty());
    aBox->SetSort(TheListSort);
  });
  return true;
}

// These rows add to those of the selection box. The type mask defaults to 3, which lists both
// directories and regular files.
WEX_DESCR_FIELDS_DEFINE(WexDescrXmFileSelectionBox, WexDescrXmSelectionBox)

WEX_FIELD_TABLE(WexDescrXmFileSelectionBox, 0, nullptr, nullptr, false, nullptr,
  {
    WEX_FIELD(TheDirectory).Key("directory").Res(XmNdirectory, WexAs::XmStringIfSet),
    WEX_FIELD(TheDirListLabel).Key("dirListLabelString").Res(XmNdirListLabelString, WexAs::XmStringIfSet),
    WEX_FIELD(TheFileListLabel).Key("fileListLabelString").Res(XmNfileListLabelString, WexAs::XmStringIfSet),
    WEX_FIELD(TheFilterLabel).Key("filterLabelString").Res(XmNfilterLabelString, WexAs::XmStringIfSet),
    WEX_FIELD(ThePattern).Key("pattern").Res(XmNpattern, WexAs::XmStringIfSet),
    WEX_FIELD(TheFileTypeMask).Default(3).Key("fileTypeMask", &FileTypeWords).Res(XmNfileTypeMask, WexAs::UChar),
  })
