#include "WexDescrXmMessageBox.h"

#include "WexWidXmMessageBox.h"
#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmMessageBox, WexDescrXmBulletinBoard);
ORK_STORED_CLASS(WexDescrXmSelectionBox, WexDescrXmBulletinBoard);
ORK_STORED_CLASS(WexDescrXmFileSelectionBox, WexDescrXmSelectionBox);

namespace {
const WexWord MessageTypes[] = {{"XmDIALOG_ERROR", 1},    {"XmDIALOG_INFORMATION", 2}, {"XmDIALOG_MESSAGE", 3},
                                {"XmDIALOG_QUESTION", 4}, {"XmDIALOG_WARNING", 5},     {"XmDIALOG_WORKING", 6}};
const WexWord SelectionTypes[] = {{"XmDIALOG_WORK_AREA", 0}, {"XmDIALOG_PROMPT", 1}, {"XmDIALOG_SELECTION", 2},
                                  {"XmDIALOG_COMMAND", 3},   {"XmDIALOG_FILE_SELECTION", 4}};
const WexWord FileTypes[] = {{"XmFILE_DIRECTORY", 1}, {"XmFILE_REGULAR", 2}, {"XmFILE_ANY_TYPE", 3}};
const WexWordTable MessageTypeWords = WEX_WORD_TABLE(MessageTypes, 3, "Unknown value for dialog type.");
const WexWordTable SelectionTypeWords = WEX_WORD_TABLE(SelectionTypes, 2, "Unknown value for dialog type.");
const WexWordTable FileTypeWords = WEX_WORD_TABLE(FileTypes, 3, "Unknown value for file type mask.");

void AddText(WexWidgetResources& aResources, const char* aResource, const OrkDString& aText)
{
  if (!aText.IsEmpty())
    aResources.AddXmString(aResource, aText);
}
} // namespace

WexDescrXmMessageBox::WexDescrXmMessageBox() : TheDialogType(3)
{
  SetDefView("WexViewXmMessageBox");
}

void WexDescrXmMessageBox::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmMessageBox");
  WexDescrXmDialogBox::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  StoreButtonCallbacks(aDevice);
  aDevice.Attribute("TheMessageUpdateCB", TheMessageUpdateCB);
  aDevice.Attribute("TheUpdateTitleCB", TheUpdateTitleCB);
  StoreButtonLabels(aDevice);
  aDevice.Attribute("TheMessageString", TheMessageString);
  aDevice.Attribute("TheDialogType", TheDialogType);
  aDevice.Attribute("TheDialogTitle", TheDialogTitle);
  aDevice.Attribute("TheSymbolPixmap", TheSymbolPixmap);
  aDevice.EndClass();
}

bool WexDescrXmMessageBox::ReadOwnKey(QamLexStream& aStream)
{
  const WexTextKey texts[] = {{"okLabelString", &TheOkLabel},         {"cancelLabelString", &TheCancelLabel},
                              {"helpLabelString", &TheHelpLabel},     {"messageString", &TheMessageString},
                              {"dialogTitle", &TheDialogTitle},       {"symbolPixmap", &TheSymbolPixmap}};
  const WexCallbackKey callbacks[] = {{"OkCB", &TheOkCB},
                                      {"CancelCB", &TheCancelCB},
                                      {"HelpCB", &TheHelpCB},
                                      {"MessageUpdateCB", &TheMessageUpdateCB},
                                      {"TitleUpdateCB", &TheUpdateTitleCB}};
  const WexIntKey words[] = {{"dialogType", &TheDialogType, &MessageTypeWords}};
  return WexReadKey(aStream, texts) || WexReadKey(aStream, callbacks) || WexReadIntKey(aStream, words) ||
         WexDescrXmDialogBox::ReadOwnKey(aStream);
}

void WexDescrXmMessageBox::CreatePopup(WexHandle& aParent, WexHandle& aOut)
{
  CreateManager("WexWidXmMessageBox", aParent, aOut, true);
}

bool WexDescrXmMessageBox::InitWidget(WexHandle& aWidget)
{
  WexDescrXmDialogBox::InitWidget(aWidget);
  WexWidXmMessageBoxWexHandle box;
  box.AssignIfOfType(aWidget);
  if (box.IsNull())
    return true;
  InitButtons(box);
  box->SetMessageUpdateCB(TheMessageUpdateCB);
  if (!TheSymbolPixmap.IsEmpty())
    box->SetSymbolPixmap(TheSymbolPixmap);
  return true;
}

void WexDescrXmMessageBox::FillResources(WexWidgetResources& aResources)
{
  WexDescrXmDialogBox::FillResources(aResources);
  FillButtonResources(aResources);
  aResources.AddXmString(XmNmessageString, TheMessageString);
  aResources.Add(XmNdialogType, static_cast<unsigned char>(TheDialogType));
}

WexDescrXmSelectionBox::WexDescrXmSelectionBox()
  : TheDialogType(2), TheTextColumns(20), TheMustMatchFlag(false), TheListSort(false)
{
  SetDefView("WexViewXmSelectionBox");
}

void WexDescrXmSelectionBox::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmSelectionBox");
  WexDescrXmDialogBox::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  StoreButtonCallbacks(aDevice);
  aDevice.Attribute("TheApplyCB", TheApplyCB);
  aDevice.Attribute("TheListUpdateCB", TheListUpdateCB);
  aDevice.Attribute("TheUpdateTitleCB", TheUpdateTitleCB);
  StoreButtonLabels(aDevice);
  aDevice.Attribute("TheApplyLabel", TheApplyLabel);
  aDevice.Attribute("TheListLabel", TheListLabel);
  aDevice.Attribute("TheSelectionLabel", TheSelectionLabel);
  aDevice.Attribute("TheDialogTitle", TheDialogTitle);
  aDevice.Attribute("TheDialogType", TheDialogType);
  aDevice.Attribute("TheTextColumns", TheTextColumns);
  aDevice.Attribute("TheMustMatchFlag", TheMustMatchFlag);
  aDevice.Attribute("TheListSort", TheListSort);
  aDevice.EndClass();
}

bool WexDescrXmSelectionBox::ReadOwnKey(QamLexStream& aStream)
{
  const WexTextKey texts[] = {{"okLabelString", &TheOkLabel},       {"cancelLabelString", &TheCancelLabel},
                              {"helpLabelString", &TheHelpLabel},   {"applyLabelString", &TheApplyLabel},
                              {"listLabelString", &TheListLabel},   {"selectionLabelString", &TheSelectionLabel},
                              {"dialogTitle", &TheDialogTitle}};
  const WexCallbackKey callbacks[] = {{"OkCB", &TheOkCB},         {"CancelCB", &TheCancelCB},
                                      {"HelpCB", &TheHelpCB},     {"ApplyCB", &TheApplyCB},
                                      {"ListUpdateCB", &TheListUpdateCB}, {"TitleUpdateCB", &TheUpdateTitleCB}};
  const WexFlagKey flags[] = {{"mustMatch", &TheMustMatchFlag}, {"ListSort", &TheListSort}};
  const WexIntKey ints[] = {{"dialogType", &TheDialogType, &SelectionTypeWords},
                            {"textColumns", &TheTextColumns, nullptr}};
  return WexReadKey(aStream, texts) || WexReadKey(aStream, callbacks) || WexReadKey(aStream, flags) ||
         WexReadIntKey(aStream, ints) || WexDescrXmDialogBox::ReadOwnKey(aStream);
}

void WexDescrXmSelectionBox::CreatePopup(WexHandle& aParent, WexHandle& aOut)
{
  CreateManager(WidgetType(), aParent, aOut, true);
}

bool WexDescrXmSelectionBox::InitWidget(WexHandle& aWidget)
{
  WexDescrXmDialogBox::InitWidget(aWidget);
  WexWidXmSelectionBoxWexHandle box;
  box.AssignIfOfType(aWidget);
  if (box.IsNull())
    return true;
  InitButtons(box);
  box->SetApplyCB(TheApplyCB);
  box->SetListUpdateCB(TheListUpdateCB);
  box->ShowApplyButton(!TheApplyLabel.IsEmpty());
  box->SetSort(TheListSort);
  return true;
}

void WexDescrXmSelectionBox::FillResources(WexWidgetResources& aResources)
{
  WexDescrXmDialogBox::FillResources(aResources);
  FillButtonResources(aResources);
  aResources.AddXmString(XmNapplyLabelString, TheApplyLabel);
  aResources.AddXmString(XmNlistLabelString, TheListLabel);
  aResources.AddXmString(XmNselectionLabelString, TheSelectionLabel);
  aResources.Add(XmNtextColumns, static_cast<short>(TheTextColumns));
  aResources.Add(XmNdialogType, static_cast<unsigned char>(TheDialogType));
  aResources.Add(XmNmustMatch, TheMustMatchFlag);
}

WexDescrXmFileSelectionBox::WexDescrXmFileSelectionBox() : TheFileTypeMask(3) {}

void WexDescrXmFileSelectionBox::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmFileSelectionBox");
  WexDescrXmSelectionBox::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheDirectory", TheDirectory);
  aDevice.Attribute("TheDirListLabel", TheDirListLabel);
  aDevice.Attribute("TheFileListLabel", TheFileListLabel);
  aDevice.Attribute("TheFilterLabel", TheFilterLabel);
  aDevice.Attribute("ThePattern", ThePattern);
  aDevice.Attribute("TheFileTypeMask", TheFileTypeMask);
  aDevice.EndClass();
}

bool WexDescrXmFileSelectionBox::ReadOwnKey(QamLexStream& aStream)
{
  const WexTextKey texts[] = {{"directory", &TheDirectory},         {"dirListLabelString", &TheDirListLabel},
                              {"fileListLabelString", &TheFileListLabel}, {"filterLabelString", &TheFilterLabel},
                              {"pattern", &ThePattern}};
  const WexIntKey words[] = {{"fileTypeMask", &TheFileTypeMask, &FileTypeWords}};
  return WexReadKey(aStream, texts) || WexReadIntKey(aStream, words) || WexDescrXmSelectionBox::ReadOwnKey(aStream);
}

void WexDescrXmFileSelectionBox::FillResources(WexWidgetResources& aResources)
{
  WexDescrXmSelectionBox::FillResources(aResources);
  AddText(aResources, XmNdirectory, TheDirectory);
  AddText(aResources, XmNdirListLabelString, TheDirListLabel);
  AddText(aResources, XmNfileListLabelString, TheFileListLabel);
  AddText(aResources, XmNfilterLabelString, TheFilterLabel);
  AddText(aResources, XmNpattern, ThePattern);
  aResources.Add(XmNfileTypeMask, static_cast<unsigned char>(TheFileTypeMask));
}
