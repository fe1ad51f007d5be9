/*
 * Reads and stores the settings for one use of a generic dialog and, on CreatePopup, opens the
 * dialog window and passes them on. ReadSource fills the texts, callback names and argument lists,
 * and notes for a text whether it was written as an identifier or as a quoted string. CreatePopup
 * has the tool host open the window named by TheType, finds the WexCntrDialog among the
 * controllers of the widget it gets back, and transfers the settings to it. From then on the
 * controller holds what the dialog needs.
 */
#include "WexDescrDialog.h"

#include "WexCntrDialog.h"
#include "WexMonitor.h"
#include "WexTokenDefs.h"
#include "WexToolHost.h"
#include "WexWidCore.h"
#include "WexWrp.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_STORED_CLASS(WexDescrDialog, WexDescr);

void WexDescrDialog::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrDialog");
  WexDescr::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheType", TheType);
  aDevice.Attribute("TheTitle", TheTitle);
  aDevice.Attribute("TheOkLabel", TheOkLabel);
  aDevice.Attribute("TheCancelLabel", TheCancelLabel);
  aDevice.Attribute("TheLabel1", TheLabel1);
  aDevice.Attribute("TheLabel2", TheLabel2);
  aDevice.Attribute("TheDefault1", TheDefault1);
  aDevice.Attribute("TheDefault2", TheDefault2);
  aDevice.Attribute("TheValidate1", TheValidate1);
  aDevice.Attribute("TheValidate2", TheValidate2);
  aDevice.Attribute("TheNotifyCB", TheNotifyCB);
  aDevice.Attribute("TheCancelCB", TheCancelCB);
  aDevice.Attribute("TheNotifyArgs", TheNotifyArgs);
  aDevice.Attribute("TheDefault1Args", TheDefault1Args);
  aDevice.Attribute("TheDefault2Args", TheDefault2Args);
  aDevice.Attribute("TheValidate1Args", TheValidate1Args);
  aDevice.Attribute("TheValidate2Args", TheValidate2Args);
  // Stored beside the texts because a text alone no longer shows how it was written in the source.
  aDevice.Attribute("TheTitleIsCB", TheTitleIsCB);
  aDevice.Attribute("TheOkLabelIsCB", TheOkLabelIsCB);
  aDevice.Attribute("TheCancelLabelIsCB", TheCancelLabelIsCB);
  aDevice.Attribute("TheLabel1IsCB", TheLabel1IsCB);
  aDevice.Attribute("TheLabel2IsCB", TheLabel2IsCB);
  aDevice.Attribute("TheDefault1IsCB", TheDefault1IsCB);
  aDevice.Attribute("TheDefault2IsCB", TheDefault2IsCB);
  aDevice.EndClass();
}

// Returns false only at an unknown key, so an empty body is accepted. Bad values do not change the
// result; they end the loop through the stream's state.
bool WexDescrDialog::ReadSource(QamLexStream& aStream)
{
  while (aStream.IsOk() && aStream.IsToken() && !WexIsTokenOf(aStream, TokEnd) &&
         !WexIsTokenOf(aStream, TokIndWid)) {
    if (IsKey(aStream, "DlgType"))
      ReadIdent(aStream, TheType);
    else if (IsKey(aStream, "DlgTitle"))
      TheTitleIsCB = ReadIdentOrString(aStream, TheTitle);
    else if (IsKey(aStream, "DlgOkLabel"))
      TheOkLabelIsCB = ReadIdentOrString(aStream, TheOkLabel);
    else if (IsKey(aStream, "DlgCancelLabel"))
      TheCancelLabelIsCB = ReadIdentOrString(aStream, TheCancelLabel);
    else if (IsKey(aStream, "DlgLabel1"))
      TheLabel1IsCB = ReadIdentOrString(aStream, TheLabel1);
    else if (IsKey(aStream, "DlgLabel2"))
      TheLabel2IsCB = ReadIdentOrString(aStream, TheLabel2);
    else if (IsKey(aStream, "DlgDefault1"))
      TheDefault1IsCB = ReadIdentOrStringArgs(aStream, TheDefault1, TheDefault1Args);
    else if (IsKey(aStream, "DlgDefault2"))
      TheDefault2IsCB = ReadIdentOrStringArgs(aStream, TheDefault2, TheDefault2Args);
    else if (IsKey(aStream, "DlgValidate1"))
      ReadIdent(aStream, TheValidate1);
    else if (IsKey(aStream, "DlgValidate2"))
      ReadIdent(aStream, TheValidate2);
    else if (IsKey(aStream, "DlgNotifyCB"))
      ReadIdentArgs(aStream, TheNotifyCB, TheNotifyArgs);
    else if (IsKey(aStream, "DlgCancelCB"))
      ReadIdent(aStream, TheCancelCB);
    else
      return false;
    // The readers stop on the closing token; this moves on to the next key or to the end of the
    // body.
    aStream.Next();
  }
  return true;
}

namespace {
OrkDStringOrkTmpArray ToList(const OrkDStringOrkPersArray& aArgs)
{
  OrkDStringOrkTmpArray list;
  for (int i = 0; i < aArgs.Size(); i++)
    list.Append(aArgs[i]);
  return list;
}
}

// aOut is released first, so the caller does not keep an old handle when there is no tool host. If
// the window cannot be opened, the method returns without a message of its own.
void WexDescrDialog::CreatePopup(WexHandle& aParent, WexHandle& aOut)
{
  aOut.Release();
  WexWrpWexHandle wrapper;
  // A new wrapper for each call, so two popups opened from one description do not share one.
  wrapper.Create("WexWrp");
  OrkDString type = TheType;
  if (!WexTools() || !WexTools()->OpenPopupWidget(type, wrapper, aParent, aOut))
    return;
  WexWidCoreWexHandle widget;
  widget.AssignIfOfType(aOut);
  WexCntrDialogWexHandle dialog;
  // Stops at the first controller of the right type. If aOut is not a WexWidCore, the loop does
  // not run and the error below is reported as for a missing controller.
  for (int i = 0; !widget.IsNull() && dialog.IsNull() && i < widget->NumberOfControllers(); i++) {
    WexHandle controller;
    widget->GetController(i, controller);
    dialog.AssignIfOfType(controller);
  }
  if (dialog.IsNull()) {
    WexError("Dialog has no WexCntrDialog...");
    return;
  }
  // Texts go over together with their flags, empty ones included, so the controller has to cope
  // with empty settings.
  dialog->SetTitle(TheTitle, TheTitleIsCB);
  dialog->SetOkLabel(TheOkLabel, TheOkLabelIsCB);
  dialog->SetCancelLabel(TheCancelLabel, TheCancelLabelIsCB);
  dialog->SetLabel1(TheLabel1, TheLabel1IsCB);
  dialog->SetLabel2(TheLabel2, TheLabel2IsCB);
  dialog->SetDefault1(TheDefault1, ToList(TheDefault1Args), TheDefault1IsCB);
  dialog->SetDefault2(TheDefault2, ToList(TheDefault2Args), TheDefault2IsCB);
  dialog->SetValidate1(TheValidate1, ToList(TheValidate1Args));
  dialog->SetValidate2(TheValidate2, ToList(TheValidate2Args));
  dialog->SetNotifyCB(TheNotifyCB, ToList(TheNotifyArgs));
  // The exception: without a DlgCancelCB key the controller is not called, and its own cancel
  // behaviour stays in place.
  if (!TheCancelCB.IsEmpty())
    dialog->SetCancelCB(TheCancelCB);
}
