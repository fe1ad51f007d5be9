#include "WexToolManager.h"

#include "WexActFindToolMatch.h"
#include "WexAppManager.h"
#include "WexCBArgs.h"
#include "WexCBDescr.h"
#include "WexCallback.h"
#include "WexDescr.h"
#include "WexDescrCore.h"
#include "WexDescrStartup.h"
#include "WexDescrToolMatch.h"
#include "WexDlgQuery.h"
#include "WexIdDefs.h"
#include "WexMdlText.h"
#include "WexMgrAction.h"
#include "WexMonitor.h"
#include "WexPanicMsg.h"
#include "WexPixmap.h"
#include "WexSetupManager.h"
#include "WexStatus.h"
#include "WexTModel.h"
#include "WexView.h"
#include "WexWidComposite.h"
#include "WexWidShell.h"
#include "WexWrp.h"

#include "OrkDString.h"
#include "OrkIof.h"
#include "OrkTransaction.h"

#include <Xm/Xm.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <vector>

WexToolManager* WexToolMgr = nullptr;

namespace {
// Brackets work that reads descriptions.
class SetupTransaction : public OrkTransaction
{
public:
  SetupTransaction() : OrkTransaction(WexGetSetupDatabase()) {}
};

// Takes the entry at the index out of an array: the last one moves in.
template <class Array>
void RemoveAt(Array& aArray, int aIndex)
{
  int last = aArray.Size() - 1;
  aArray[aIndex] = aArray[last];
  aArray.SetSize(last);
}

// A status dialog that cannot be shown must not be reported by opening
// another status dialog: while one status is on its way, further ones are
// only logged.
bool TheShowingStatus = false;
} // namespace

WexToolManager::WexToolManager()
  : TheDisplay(nullptr), TheAppContext(nullptr), TheExitFlag(false), TheDeletePending(false),
    TheUseBusyCursor(true), TheActionIndex(0), TheNotifyFlag(true)
{
}

WexToolManager::~WexToolManager()
{
  WexSetToolLink(nullptr);
}

bool WexToolManager::OpenDisplay(int& aArgc, char** aArgv, const char*, const char* aAppClass)
{
  std::vector<char*> fallbacks;
  OrkDatabase* setup = WexGetSetupDatabase();
  if (setup && setup->IsOpen() && WexSetupMgr) {
    SetupTransaction transaction;
    WexMdlTextOrkHandle resources;
    WexSetupMgr->GetResources(resources);
    OrkDString line;
    for (int position = 0; !resources.IsNull() && resources->NextLine(position, line);)
      TheFallbacks.Append(line);
    // Resources made now are kept.
    transaction.Commit();
  }
  for (int i = 0; i < TheFallbacks.Size(); i++)
    fallbacks.push_back(const_cast<char*>(static_cast<const char*>(TheFallbacks[i])));
  fallbacks.push_back(nullptr);
  Widget shell = XtAppInitialize(&TheAppContext, aAppClass, nullptr, 0, &aArgc, aArgv, fallbacks.data(),
                                 nullptr, 0);
  if (!shell) {
    OrkError("Cannot open display.\n");
    return false;
  }
  TheDisplay = XtDisplay(shell);
  Screen* screen = ScreenOfDisplay(TheDisplay, 0);
  XtVaSetValues(shell, XmNx, WidthOfScreen(screen) / 2, XmNy, HeightOfScreen(screen) / 2,
                XmNmappedWhenManaged, False, nullptr);
  XtRealizeWidget(shell);
  WexHandle wrapper;
  wrapper.Create("WexWrp");
  WexWidTopLevelWexHandle appShell;
  appShell.Create();
  appShell->AttachWidget(shell);
  appShell->CreateView("WexView");
  appShell->AddController("WexCntr");
  appShell->SetWrapper(wrapper);
  TheAppShell = appShell;
  WexSetToolLink(this);
  return true;
}

// The toolkit's loop, with the busy pointer on every tool while a button
// release is handled.
void WexToolManager::MainLoop()
{
  if (!TheAppContext || !TheDisplay)
    return;
  while (!TheExitFlag) {
    XEvent event;
    XtAppNextEvent(TheAppContext, &event);
    bool busy = event.type == ButtonRelease;
    if (busy)
      SetBusyCursor(true);
    XtDispatchEvent(&event);
    if (busy)
      SetBusyCursor(false);
  }
}

Pixel WexToolManager::AllocColor(const char* aName)
{
  if (!TheDisplay)
    return 0;
  Colormap colormap = DefaultColormap(TheDisplay, DefaultScreen(TheDisplay));
  XColor exact, screen;
  if (!XLookupColor(TheDisplay, colormap, aName, &exact, &screen)) {
    WexError("Cannot lookup color %s.", aName);
    return 0;
  }
  if (!XAllocColor(TheDisplay, colormap, &screen)) {
    WexError("Cannot allocate color %s.", aName);
    return 0;
  }
  return screen.pixel;
}

void WexToolManager::Bell()
{
  if (TheDisplay)
    XBell(TheDisplay, 50);
}

void WexToolManager::SetBusyCursor(bool aOn)
{
  if (!TheUseBusyCursor)
    return;
  for (int i = 0; i < TheTools.Size(); i++) {
    WexWidCoreWexHandle tool;
    tool.AssignIfOfType(TheTools[i]);
    if (tool.IsNull() || tool->GetWidget() == nullptr ||
        !(tool->IsOfType("WexWidShell") || tool->IsOfType("WexWidXmDialogShell")))
      continue;
    if (aOn)
      tool->SetPointerCursor(WexWatchCursor);
    else
      tool->ResetPointerCursor();
  }
}

void WexToolManager::ShowError(const WexId& aId, const char* aParameter, const char* aValue, WexHandle& aParent)
{
  WexStatusWexHandle status;
  status.Create();
  status->SetId(aId);
  status->SetSeverity(3);
  status->AddParameter(aParameter, aValue);
  if (aParent.IsNull())
    ShowStatusOnAppShell(status);
  else
    ShowStatus(status, aParent);
  status.Delete();
}

bool WexToolManager::OpenTool(const char* aName, WexHandle& aWrapper, WexHandle& aParent, WexHandle& aOut)
{
  OrkRequire(!aWrapper.IsNull(), "!aWrp.IsNull( )");
  aOut.Release();
  bool result = false;
  SetupTransaction transaction;
  WexDescrOrkHandle descr;
  WexHandle none;
  if (!WexSetupMgr->GetToolDescr(aName, descr)) {
    ShowError(WexIdErrToolDescrNotFound, "ToolName", aName, none);
  } else {
    WexTrace(4, "Open tool type: %s", descr->ClassName());
    WexDescrCoreOrkHandle core;
    WexOrkAssignIfOfType(core, descr);
    if (!core.IsNull() && !core->CheckAccess()) {
      ShowError(WexIdErrAccessDenied, "Id", aName, aParent);
    } else {
      WexWidCompositeWexHandle parent;
      parent.AssignIfOfType(aParent);
      if (!parent.IsNull()) {
        OrkDString base, name;
        descr->GetWidgetName(base);
        name = base;
        WexHandle existing;
        for (int i = 0; parent->FindChild(name, existing); i++)
          name.Format("%s_%d", static_cast<const char*>(base), i);
        descr->SetWidgetName(name);
      }
      descr->SetWrapper(aWrapper);
      descr->Create(aParent, aOut);
      descr->SetWidgetName("");
      WexWidCoreWexHandle tool;
      tool.AssignIfOfType(aOut);
      WexDescrStartupOrkHandle startup;
      WexOrkAssignIfOfType(startup, descr);
      if (!tool.IsNull()) {
        result = true;
        WexWrpWexHandle wrapper = aWrapper;
        wrapper->SetTool(tool);
        // A new tool has no window yet: only the busy pointer of the event
        // that opened it shows, and none is left behind with -nwc.
        if (TheUseBusyCursor)
          tool->SetPointerCursor(WexWatchCursor);
        tool->UpdateView(WexIdAspectInitialize);
        AddToolToList(tool);
        tool->SetManagedTree(true);
        tool->Realize();
        TheLastTool = tool;
        WexTrace(4, "Open tool: %s on wrapper %s", aName, aWrapper->ClassName());
      } else if (!startup.IsNull()) {
        result = startup->FetchResult();
        aWrapper.Delete();
      } else {
        ShowError(WexIdErrCannotOpenTool, "ToolName", aName, none);
      }
    }
  }
  // The description only lent its widget name for the creation.
  transaction.Commit();
  if (!result)
    aWrapper.Delete();
  return result;
}

bool WexToolManager::OpenNamedTool(const char* aName)
{
  WexHandle none;
  return OpenNamedToolUnder(aName, none);
}

bool WexToolManager::OpenNamedToolUnder(const char* aName, WexHandle& aParent)
{
  WexHandle wrapper, out;
  wrapper.Create("WexWrp");
  bool opened = OpenTool(aName, wrapper, aParent, out);
  TheLastTool = out;
  return opened;
}

bool WexToolManager::OpenToolOnWrp(const char* aName, WexHandle& aWrapper)
{
  WexHandle none, out;
  WexHandle wrapper = aWrapper;
  bool opened = OpenTool(aName, wrapper, none, out);
  TheLastTool = out;
  return opened;
}

bool WexToolManager::OpenToolOn(OrkHandle& aModel, WexHandle& aStatusWidget)
{
  WexHandle none;
  return OpenToolOnWidget(aModel, aStatusWidget, none);
}

bool WexToolManager::OpenToolOnWidget(OrkHandle& aModel, WexHandle& aStatusWidget, WexHandle& aParent)
{
  return OpenMatchedTools(&aModel, nullptr, aStatusWidget, aParent);
}

bool WexToolManager::OpenToolOnTModelWidget(WexHandle& aModel, WexHandle& aStatusWidget, WexHandle& aParent)
{
  return OpenMatchedTools(nullptr, &aModel, aStatusWidget, aParent);
}

bool WexToolManager::OpenToolOnTModel(WexHandle& aModel)
{
  WexHandle none;
  return OpenToolOnTModelWidget(aModel, none, none);
}

// The matches by class or base class; stored models then keep only the
// matches that name their own class.
void WexToolManager::FindToolMatches(OrkHandle& aModel, WexHandle* aTModel, OrkHandleOrkTmpArray& aOut)
{
  WexModelOrkHandle library;
  WexSetupMgr->GetMatchingLib(library);
  if (library.IsNull())
    return;
  if (!aTModel && aModel.IsNull()) {
    WexError("Cannot find toolmatch for NULL model.");
    return;
  }
  OrkDStringOrkTmpArray names;
  WexActFindToolMatch find;
  find.SetNameList(names);
  find.SetScope(library);
  if (aTModel)
    find.SetTModel(*aTModel);
  else
    find.SetModel(aModel);
  library->ForEachLibItem(find);
  for (int i = 0; i < names.Size(); i++) {
    OrkHandle item;
    library->GetLibItemQuiet(names[i], item);
    OrkRequire(!item.IsNull(), "!aMatch.IsNull( )");
    WexDescrToolMatchOrkHandle match = item;
    bool exact = false;
    if (aTModel || (match->Matches(aModel, exact) && exact))
      aOut.Append(match);
  }
}

// Stored models get only the matches that name their own class, and without
// a parent only top-level tools; transient models get every match.
bool WexToolManager::OpenMatchedTools(OrkHandle* aModel, WexHandle* aTModel, WexHandle& aStatusWidget,
                                      WexHandle& aParent)
{
  SetupTransaction transaction;
  TheLastTool.Release();
  OrkHandleOrkTmpArray matches;
  OrkHandle noModel;
  FindToolMatches(aModel ? *aModel : noModel, aTModel, matches);
  int opened = 0;
  for (int i = 0; i < matches.Size(); i++) {
    WexDescrToolMatchOrkHandle match = matches[i];
    OrkDString wrapperType, toolName;
    match->GetWrpType(wrapperType);
    match->GetToolName(toolName);
    if (aModel && aParent.IsNull() && !IsToolOfType(toolName, "WexDescrTopLevel"))
      continue;
    WexWrpWexHandle wrapper;
    if (!wrapper.CanCreate(wrapperType)) {
      ShowError(WexIdErrCannotCreateObject, "ObjectType", wrapperType, aStatusWidget);
      continue;
    }
    wrapper.Create(wrapperType);
    if (aModel)
      wrapper->SetModel(*aModel);
    else
      wrapper->SetTModel(*aTModel);
    WexHandle out;
    if (OpenTool(toolName, wrapper, aParent, out))
      opened++;
    TheLastTool = out;
  }
  bool noEditor = aModel ? opened == 0 : matches.Size() == 0;
  if (noEditor) {
    const char* type = aModel ? (aModel->IsNull() ? "" : (*aModel)->ClassName()) : (*aTModel)->ClassName();
    ShowError(WexIdErrNoEditorFound, "ModelType", type, aStatusWidget);
  }
  return matches.Size() > 0;
}

bool WexToolManager::IsToolOfType(const char* aName, const char* aClassName)
{
  SetupTransaction transaction;
  WexDescrOrkHandle descr;
  return WexSetupMgr->GetToolDescr(aName, descr) && descr->IsOfType(aClassName);
}

bool WexToolManager::OpenPopup(const char* aName, WexHandle& aWrapper, WexHandle& aParent)
{
  WexHandle out;
  return OpenPopupWidget(aName, aWrapper, aParent, out);
}

bool WexToolManager::OpenPopupWidget(const char* aName, WexHandle& aWrapper, WexHandle& aParent,
                                     WexHandle& aOut)
{
  OrkRequire(!aWrapper.IsNull(), "!aWrp.IsNull( )");
  WexWidCoreWexHandle parent;
  parent.AssignIfOfType(aParent.IsNull() ? TheAppShell : aParent);
  WexHandle popupParent;
  if (!parent->FindManagedWidget(popupParent))
    popupParent = parent;
  SetupTransaction transaction;
  WexDescrOrkHandle descr;
  if (!WexSetupMgr->GetToolDescr(aName, descr)) {
    ShowError(WexIdErrToolDescrNotFound, "ToolName", aName, parent);
    return false;
  }
  WexTrace(4, "Open popup type: %s", descr->ClassName());
  WexDescrCoreOrkHandle core;
  WexOrkAssignIfOfType(core, descr);
  if (!core.IsNull() && !core->CheckAccess()) {
    ShowError(WexIdErrAccessDenied, "Id", aName, parent);
    return false;
  }
  WexHandle viewHandle, parentWrapper;
  parent->GetView(viewHandle);
  WexViewWexHandle view = viewHandle;
  if (!view.IsNull())
    view->GetWrapper(parentWrapper);
  if (!aWrapper->HasParent() && !parentWrapper.IsNull())
    aWrapper->SetParent(parentWrapper);
  descr->SetWrapper(aWrapper);
  descr->CreatePopup(popupParent, aOut);
  WexWrpWexHandle wrapper = aWrapper;
  wrapper->SetTool(aOut);
  WexWidCoreWexHandle popup;
  popup.AssignIfOfType(aOut);
  if (popup.IsNull()) {
    ShowError(WexIdErrCannotOpenPopup, "ToolName", aName, parent);
    return false;
  }
  popup->UpdateView(WexIdAspectInitialize);
  AddToolToList(popup);
  popup->SetManagedTree(true);
  WexTrace(4, "Open popup: %s on wrapper %s", aName, aWrapper->ClassName());
  transaction.Commit();
  return true;
}

void WexToolManager::CloseTool(WexHandle& aTool)
{
  WexWidCoreWexHandle tool;
  tool.AssignIfOfType(aTool);
  if (tool.IsNull()) {
    WexError("WexToolManager::CloseTool with nil ptr to tool received.");
    return;
  }
  WexHandle viewHandle;
  tool->GetView(viewHandle);
  WexViewWexHandle view = viewHandle;
  WexWrpWexHandle wrapper;
  if (!view.IsNull())
    view->GetWrapper(wrapper);
  if (!wrapper.IsNull()) {
    WexStatusWexHandle status;
    status.Create();
    bool agreed = wrapper->CanClose(status);
    if (!agreed)
      ShowStatus(status, aTool);
    status.Delete();
    if (!agreed)
      return;
  }
  DestroyTool(aTool);
}

// A tool is closed once: a second request for it (two close requests queued
// before the first ran) finds its handle nulled and does nothing.
void WexToolManager::DestroyTool(WexHandle& aTool)
{
  WexWidCoreWexHandle tool;
  tool.AssignIfOfType(aTool);
  if (tool.IsNull())
    return;
  RemoveToolFromList(tool);
  OrkDString name;
  tool->GetName(name);
  if (tool->GetWidget()) {
    tool->Unmap();
    tool->Destroy();
  }
  WexTrace(4, "Close tool: %s", static_cast<const char*>(name));
  tool.Delete();
  if (NumberOfActiveTools() == 0 && !TheExitFlag) {
    OrkWarning("Exiting program because no tool is active.\n");
    ExitProgram();
  }
}

void WexToolManager::AddToolToList(WexHandle& aTool)
{
  // A description that opens another popup (a dialog description) has its
  // popup listed by both openings; one entry lets one close remove it.
  for (int i = 0; i < TheTools.Size(); i++)
    if (TheTools[i] == aTool)
      return;
  TheTools.Append(aTool);
}

void WexToolManager::RemoveToolFromList(WexHandle& aTool)
{
  for (int i = 0; i < TheTools.Size(); i++) {
    if (TheTools[i] == aTool) {
      RemoveAt(TheTools, i);
      return;
    }
  }
  WexError("RemoveToolFromList: tool not found.");
  WexError("Tool = %s", aTool.IsNull() ? "null" : "not null");
  WexError("The program will probably crash at any moment.");
}

int WexToolManager::NumberOfActiveTools() const
{
  int count = 0;
  for (int i = 0; i < TheTools.Size(); i++)
    if (!TheTools[i].IsNull())
      count++;
  return count;
}

void WexToolManager::ExitProgram()
{
  TheAppShell.Delete();
  TheExitFlag = true;
  for (int i = 0; i < TheTools.Size(); i++)
    TheTools[i].Delete();
  TheTools.SetSize(0);
  TheMdlWrappers.SetSize(0);
  TheModels.SetSize(0);
  TheDelayedActions.SetSize(0);
  TheIdleActions.SetSize(0);
  TheLastTool.Release();
  WexPixmap::ClearCache();
  while (!DeletePendingObjects())
    ;
}

bool WexToolManager::ShowStatus(WexHandle& aStatus, WexHandle& aParent)
{
  WexStatusWexHandle status;
  status.AssignIfOfType(aStatus);
  if (status.IsNull())
    return false;
  SetupTransaction transaction;
  OrkDString text;
  status->GetText(text);
  if (TheShowingStatus || TheAppShell.IsNull()) {
    WexError("%s", static_cast<const char*>(text));
    return false;
  }
  TheShowingStatus = true;
  static const char* const dialogs[] = {"WexDlgInfo", "WexDlgInfo", "WexDlgWarning", "WexDlgError",
                                        "WexDlgPanic", "WexDlgPanic"};
  int severity = status->GetSeverity();
  const char* dialog = severity >= 0 && severity <= 5 ? dialogs[severity] : "WexDlgInfo";
  bool shown = false;
  if (status->HasMsgCallback()) {
    shown = RunMessageCallback(status, aParent);
  } else {
    if (aParent.IsNull())
      aParent = TheAppShell;
    shown = OpenStatusDialog(dialog, status, aParent);
  }
  if (!shown)
    WexError("%s", static_cast<const char*>(text));
  TheShowingStatus = false;
  return shown;
}

// The dialog's wrapper is made by type name and takes the status through
// its "WexSetStatus" callback, so that the status dialogs can come with
// their wrapper class without the manager knowing it.
bool WexToolManager::OpenStatusDialog(const char* aDialog, WexHandle& aStatus, WexHandle& aParent)
{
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
  return OpenPopup(aDialog, wrapper, aParent);
}

bool WexToolManager::RunMessageCallback(WexHandle& aStatus, WexHandle& aParent)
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

bool WexToolManager::ShowStatusOnAppShell(WexHandle& aStatus)
{
  WexHandle parent = TheAppShell;
  return ShowStatus(aStatus, parent);
}

bool WexToolManager::AskQuestion(WexHandle& aStatus)
{
  WexStatusWexHandle status = aStatus;
  WexWidCoreWexHandle shell = TheAppShell;
  OrkRequire(!shell.IsNull(), "TheAppShell");
  OrkDString text;
  {
    SetupTransaction transaction;
    status->GetText(text);
  }
  WexDlgQueryWexHandle query;
  query.Create();
  bool answer = query->Ask(shell->GetWidget(), text);
  query.Delete();
  return answer;
}

bool WexToolManager::AskQuestion(WexHandle& aStatus, bool& aAnswer)
{
  if (TheAppShell.IsNull())
    return false;
  aAnswer = AskQuestion(aStatus);
  return true;
}

// The text is cut to the panic buffer rather than overflowing it.
void WexToolManager::Panic(const char* aFormat, ...)
{
  char text[500];
  va_list args;
  va_start(args, aFormat);
  vsnprintf(text, sizeof text, aFormat, args);
  va_end(args);
  WexWidCoreWexHandle shell = TheAppShell;
  if (shell.IsNull() || !shell->GetWidget()) {
    WexError("Panic %s", text);
    return;
  }
  WexPanicMsgWexHandle panic;
  panic.Create();
  Bell();
  panic->Show(shell->GetWidget(), text);
}

bool WexToolManager::IsDuplicate(WexHandle& aAction)
{
  WexMgrActionWexHandle action = aAction;
  bool idle = WexStrEqual(action->ClassName(), "WexMgrActionIdle");
  for (int i = 0; i < TheDelayedActions.Size(); i++) {
    if (TheDelayedActions[i].IsNull())
      continue;
    if (idle && WexStrEqual(TheDelayedActions[i]->ClassName(), "WexMgrActionIdle"))
      return true;
    // Entries that already ran do not stand for a change notice still to come.
    if (i >= TheActionIndex && action->IsSame(TheDelayedActions[i]))
      return true;
  }
  return false;
}

// An action without an application context, or while the program exits,
// would never run: it is dropped.
void WexToolManager::AddDelayedAction(WexHandle& aAction)
{
  if (TheExitFlag || !TheAppContext || aAction.IsNull() || IsDuplicate(aAction))
    return;
  XtAppAddWorkProc(TheAppContext, DelayedActionWorkProc, nullptr);
  TheDelayedActions.Append(aAction);
}

Boolean WexToolManager::DelayedActionWorkProc(XtPointer)
{
  if (WexToolMgr)
    WexToolMgr->RunDelayedAction();
  return True;
}

void WexToolManager::RunDelayedAction()
{
  if (TheExitFlag)
    return;
  if (TheActionIndex < TheDelayedActions.Size()) {
    // Counted as run before it runs: an equal notice queued while it runs
    // comes after what it reads, so it must not be dropped as a duplicate.
    WexMgrActionWexHandle action = TheDelayedActions[TheActionIndex++];
    SetBusyCursor(true);
    if (!action.IsNull()) {
      WexTrace(16, "Executing action %s.", action->ClassName());
      if (!action->Execute())
        WexError("Failed executing a delayed action.");
    }
    if (!TheExitFlag)
      SetBusyCursor(false);
  }
  if (TheExitFlag)
    return;
  if (TheActionIndex >= TheDelayedActions.Size()) {
    TheDelayedActions.SetSize(0);
    TheActionIndex = 0;
  }
  if (TheDelayedActions.Size() > 0)
    XtAppAddWorkProc(TheAppContext, DelayedActionWorkProc, nullptr);
}

void WexToolManager::AddIdleAction(WexHandle& aAction)
{
  if (aAction.IsNull())
    return;
  WexTrace(16, "Add idle action %s.", aAction->ClassName());
  for (int i = 0; i < TheIdleActions.Size(); i++) {
    if (TheIdleActions[i].IsNull()) {
      TheIdleActions[i] = aAction;
      return;
    }
  }
  TheIdleActions.Append(aAction);
}

void WexToolManager::RemoveIdleAction(WexHandle& aAction)
{
  for (int i = 0; i < TheIdleActions.Size(); i++) {
    if (TheIdleActions[i] == aAction) {
      WexTrace(16, "Remove idle action %s.", aAction->ClassName());
      RemoveAt(TheIdleActions, i);
      return;
    }
  }
}

void WexToolManager::RunIdleActions()
{
  int count = TheIdleActions.Size();
  for (int i = 0; i < count && i < TheIdleActions.Size(); i++) {
    WexMgrActionWexHandle action = TheIdleActions[i];
    if (action.IsNull())
      continue;
    WexTrace(16, "Executing action %s.", action->ClassName());
    if (!action->Execute())
      WexError("Failed executing an idle action.");
  }
}

void WexToolManager::ScheduleDeletion()
{
  if (TheExitFlag || TheDeletePending || !TheAppContext)
    return;
  TheDeletePending = true;
  XtAppAddWorkProc(TheAppContext, DeleteWorkProc, nullptr);
}

Boolean WexToolManager::DeleteWorkProc(XtPointer)
{
  DeletePendingObjects();
  if (WexToolMgr)
    WexToolMgr->TheDeletePending = false;
  return True;
}

void WexToolManager::QueueModelNotification(const WexId& aAspect, OrkHandle& aModel)
{
  WexMgrActionNotifyChangedWexHandle action;
  action.Create();
  action->SetAspect(aAspect);
  action->SetObject(aModel);
  AddDelayedAction(action);
}

void WexToolManager::AddMdlWrpDependency(WexHandle& aWrapper, OrkHandle& aModel)
{
  if (FindMdlWrpDependency(aWrapper, aModel) >= 0)
    return;
  TheModels.Append(aModel);
  TheMdlWrappers.Append(aWrapper);
}

void WexToolManager::AddTMdlWrpDependency(WexHandle& aWrapper, WexHandle& aModel)
{
  if (FindTMdlWrpDependency(aWrapper, aModel) >= 0)
    return;
  TheTModels.Append(aModel);
  TheTMdlWrappers.Append(aWrapper);
}

int WexToolManager::FindMdlWrpDependency(WexHandle& aWrapper, OrkHandle& aModel) const
{
  for (int i = 0; i < TheMdlWrappers.Size(); i++)
    if (TheMdlWrappers[i] == aWrapper && TheModels[i] == aModel)
      return i;
  return -1;
}

int WexToolManager::FindTMdlWrpDependency(WexHandle& aWrapper, WexHandle& aModel) const
{
  for (int i = 0; i < TheTMdlWrappers.Size(); i++)
    if (TheTMdlWrappers[i] == aWrapper && TheTModels[i] == aModel)
      return i;
  return -1;
}

bool WexToolManager::RemoveMdlWrpDependency(WexHandle& aWrapper, OrkHandle& aModel)
{
  int index = FindMdlWrpDependency(aWrapper, aModel);
  if (index < 0)
    return false;
  RemoveAt(TheMdlWrappers, index);
  RemoveAt(TheModels, index);
  return true;
}

bool WexToolManager::RemoveTMdlWrpDependency(WexHandle& aWrapper, WexHandle& aModel)
{
  int index = FindTMdlWrpDependency(aWrapper, aModel);
  if (index < 0)
    return false;
  RemoveAt(TheTMdlWrappers, index);
  RemoveAt(TheTModels, index);
  return true;
}

void WexToolManager::RemoveWrpDependencies(WexHandle& aWrapper)
{
  for (int i = TheMdlWrappers.Size() - 1; i >= 0; i--)
    if (TheMdlWrappers[i] == aWrapper)
      RemoveMdlWrpDependency(aWrapper, TheModels[i]);
}

void WexToolManager::RemoveMdlDependencies(OrkHandle& aModel)
{
  OrkHandle model = aModel;
  for (int i = TheModels.Size() - 1; i >= 0; i--)
    if (i < TheModels.Size() && TheModels[i] == model) {
      RemoveAt(TheMdlWrappers, i);
      RemoveAt(TheModels, i);
    }
}

void WexToolManager::RemoveTMdlDependencies(WexHandle& aModel)
{
  WexHandle model = aModel;
  for (int i = TheTModels.Size() - 1; i >= 0; i--)
    if (i < TheTModels.Size() && TheTModels[i] == model) {
      RemoveAt(TheTMdlWrappers, i);
      RemoveAt(TheTModels, i);
    }
}

// A wrapper may change the registrations while it is told: the walk goes
// over a snapshot, and a wrapper that has gone meanwhile is skipped.
void WexToolManager::NotifyModel(const WexId& aAspect, OrkHandle& aModel)
{
  WexHandleOrkTmpArray wrappers;
  for (int i = 0; i < TheModels.Size(); i++)
    if (TheModels[i] == aModel && !TheMdlWrappers[i].IsNull())
      wrappers.Append(TheMdlWrappers[i]);
  for (int i = 0; i < wrappers.Size(); i++) {
    WexWrpWexHandle wrapper = wrappers[i];
    if (!wrapper.IsNull())
      wrapper->NotifyChanged(aAspect);
  }
}

void WexToolManager::NotifyTModel(const WexId& aAspect, WexHandle& aModel)
{
  WexHandleOrkTmpArray wrappers;
  for (int i = 0; i < TheTModels.Size(); i++)
    if (TheTModels[i] == aModel && !TheTMdlWrappers[i].IsNull())
      wrappers.Append(TheTMdlWrappers[i]);
  for (int i = 0; i < wrappers.Size(); i++) {
    WexWrpWexHandle wrapper = wrappers[i];
    if (!wrapper.IsNull())
      wrapper->NotifyChanged(aAspect);
  }
}

void WexToolManager::InitializeAllWrappers()
{
  for (WexHandleOrkTmpArray* list : {&TheMdlWrappers, &TheTMdlWrappers}) {
    WexHandleOrkTmpArray wrappers = *list;
    for (int i = 0; i < wrappers.Size(); i++) {
      WexWrpWexHandle wrapper = wrappers[i];
      if (!wrapper.IsNull())
        wrapper->NotifyChanged(WexIdAspectInitialize);
    }
  }
}
