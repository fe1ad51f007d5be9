/*
 * Wires the buttons and the title callback of a message box for the standard dialogs, and answers
 * a plain Create with an error and an empty handle.
 */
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
  // The label decides, not the callback: a callback given without a label is set on a button that
  // stays hidden.
  aBox->ShowOkButton(!TheOkLabel.IsEmpty());
  aBox->ShowCancelButton(!TheCancelLabel.IsEmpty());
  aBox->ShowHelpButton(!TheHelpLabel.IsEmpty());
  aBox->SetTitleUpdateCB(TheUpdateTitleCB);
}
