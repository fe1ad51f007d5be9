#include "WexStatusPresenter.h"

#include "WexCBArgs.h"
#include "WexCBDescr.h"
#include "WexCallback.h"
#include "WexDescr.h"
#include "WexDialogKeeper.h"
#include "WexDlgQuery.h"
#include "WexMonitor.h"
#include "WexPanicMsg.h"
#include "WexSetupManager.h"
#include "WexSetupTransaction.h"
#include "WexStatus.h"
#include "WexToolManager.h"
#include "WexView.h"
#include "WexWrp.h"

#include "OrkDString.h"

#include <memory>

namespace {
// A status dialog that cannot be shown must not be reported by opening
// another status dialog: while one status is on its way, further ones are
// only logged.
bool TheShowingStatus = false;
} // namespace

WexStatusPresenter::WexStatusPresenter(WexToolManager& aManager) : TheManager(aManager) {}

bool WexStatusPresenter::ShowStatus(WexHandle& aStatus, WexHandle& aParent)
{
  WexStatusWexHandle status;
  status.AssignIfOfType(aStatus);
  if (status.IsNull())
    return false;
  WexSetupTransaction transaction;
  OrkDString text;
  status->GetText(text);
  if (TheShowingStatus || TheManager.AppShell().IsNull() || TheManager.IsDisplayLost()) {
    WexError("%s", static_cast<const char*>(text));
    return false;
  }
  TheShowingStatus = true;
  static const char* const dialogs[] = {"WexDlgInfo", "WexDlgInfo", "WexDlgWarning", "WexDlgError",
                                        "WexDlgPanic", "WexDlgPanic"};
  const char* dialog = dialogs[static_cast<int>(status->GetSeverity())];
  bool shown = false;
  if (status->HasMsgCallback()) {
    shown = RunMessageCallback(status, aParent);
  } else {
    shown = OpenStatusDialog(dialog, status, aParent);
  }
  if (!shown)
    WexError("%s", static_cast<const char*>(text));
  TheShowingStatus = false;
  return shown;
}

// The dialog's wrapper is made by type name and takes the status through
// its "WexSetStatus" callback, so that the status dialogs can come with
// their wrapper class without the manager knowing it. The dialog is made on
// the application shell and shown over the parent's window: that window may
// go while the dialog shows (a refusal of what a field hands over as its
// window is closed), and the dialog stays.
bool WexStatusPresenter::OpenStatusDialog(const char* aDialog, WexHandle& aStatus, WexHandle& aParent)
{
  WexHandle shell = TheManager.AppShell();
  if (aParent.IsNull())
    aParent = shell;
  WexDescrOrkHandle descr;
  if (!WexSetupMgr->GetToolDescr(aDialog, descr)) {
    WexError("Descriptor %s not found...", aDialog);
    return false;
  }
  WexWrpWexHandle wrapper;
  if (!wrapper.CanCreate("WexWrpStatus")) {
    WexError("Cannot create object of type %s.", "WexWrpStatus");
    return false;
  }
  wrapper.Create("WexWrpStatus");
  std::unique_ptr<WexCallback> setStatus(wrapper->FindCallback("WexSetStatus"));
  if (setStatus) {
    WexCBArgs args;
    args.SetValue(aStatus);
    setStatus->Call(args);
  }
  WexHandle viewHandle, parentWrapper;
  WexWidCoreWexHandle parent = aParent;
  parent->GetView(viewHandle);
  WexViewWexHandle view = viewHandle;
  if (!view.IsNull())
    view->GetWrapper(parentWrapper);
  if (!wrapper->HasParent() && !parentWrapper.IsNull())
    wrapper->SetParent(parentWrapper);
  if (parent->GetWidget())
    WexDialogKeeper::WorkIn(parent->GetWidget());
  return TheManager.OpenPopup(aDialog, wrapper, shell);
}

bool WexStatusPresenter::RunMessageCallback(WexHandle& aStatus, WexHandle& aParent)
{
  if (aParent.IsNull()) {
    WexError("Cannot use msg callback without parent.");
    return false;
  }
  WexStatusWexHandle status = aStatus;
  WexCBDescr descr;
  status->GetMsgCallback(descr);
  WexWidCoreWexHandle parent = aParent;
  WexCallback* callback = parent->LookupCallback(descr.GetName());
  if (!callback) {
    WexError("Cannot resolve callback '%s'", descr.GetName());
    return false;
  }
  WexCBArgs args;
  args.SetValue(aParent);
  descr.SetCallback(callback);
  descr.FillArgs(args);
  if (!descr.IsResolved()) {
    WexError("Illegal msg callback (%s).", descr.GetName());
    return false;
  }
  descr.GetCallback()->Call(args);
  return true;
}

WexQueryAnswer WexStatusPresenter::AskQuestion(WexHandle& aStatus, const WexQueryLabels& aLabels)
{
  WexStatusWexHandle status = aStatus;
  WexWidCoreWexHandle shell = TheManager.AppShell();
  OrkRequire(!shell.IsNull(), "TheAppShell");
  OrkDString text;
  {
    WexSetupTransaction transaction;
    status->GetText(text);
  }
  WexDlgQueryWexHandle query;
  query.Create();
  WexQueryAnswer answer = query->Ask(shell->GetWidget(), text, aLabels);
  query.Delete();
  return answer;
}

void WexStatusPresenter::Panic(const char* aText)
{
  WexWidCoreWexHandle shell = TheManager.AppShell();
  if (shell.IsNull() || !shell->GetWidget()) {
    WexError("Panic %s", aText);
    return;
  }
  WexPanicMsgWexHandle panic;
  panic.Create();
  TheManager.Bell();
  panic->Show(shell->GetWidget(), aText);
}
