#include "WexDescrXmDialogBox.h"

#include "WexMonitor.h"
#include "WexWidgetResources.h"

#include "OrkSaveDevice.h"

void WexDescrXmDialogBox::Create(WexHandle&, WexHandle& aOut)
{
  OrkDString name;
  GetWidgetName(name);
  WexError("Create for %s not implemented.", static_cast<const char*>(name));
  aOut.Release();
}

void WexDescrXmDialogBox::InitButtons(WexWidXmMessageBoxWexHandle aBox)
{
  aBox->SetOkCB(TheOkCB);
  aBox->SetCancelCB(TheCancelCB);
  aBox->SetHelpCB(TheHelpCB);
  aBox->ShowOkButton(!TheOkLabel.IsEmpty());
  aBox->ShowCancelButton(!TheCancelLabel.IsEmpty());
  aBox->ShowHelpButton(!TheHelpLabel.IsEmpty());
  aBox->SetTitleUpdateCB(TheUpdateTitleCB);
}

void WexDescrXmDialogBox::FillButtonResources(WexWidgetResources& aResources)
{
  if (!TheDialogTitle.IsEmpty())
    aResources.AddXmString(XmNdialogTitle, TheDialogTitle);
  aResources.AddXmString(XmNokLabelString, TheOkLabel);
  aResources.AddXmString(XmNcancelLabelString, TheCancelLabel);
  aResources.AddXmString(XmNhelpLabelString, TheHelpLabel);
}

void WexDescrXmDialogBox::StoreButtonCallbacks(OrkSaveDevice& aDevice)
{
  aDevice.Attribute("TheOkCB", TheOkCB);
  aDevice.Attribute("TheCancelCB", TheCancelCB);
  aDevice.Attribute("TheHelpCB", TheHelpCB);
}

void WexDescrXmDialogBox::StoreButtonLabels(OrkSaveDevice& aDevice)
{
  aDevice.Attribute("TheOkLabel", TheOkLabel);
  aDevice.Attribute("TheCancelLabel", TheCancelLabel);
  aDevice.Attribute("TheHelpLabel", TheHelpLabel);
}
