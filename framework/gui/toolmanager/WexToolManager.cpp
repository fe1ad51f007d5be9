#include "WexToolManager.h"

#include "WexMgrAction.h"
#include "WexMonitor.h"
#include "WexPixmap.h"
#include "WexView.h"
#include "WexWrp.h"

#include "OrkDString.h"
#include "OrkIof.h"

#include <cstdarg>
#include <cstdio>

WexToolManager* WexToolMgr = nullptr;

WexToolManager::WexToolManager()
  : TheOpener(*this), TheStatuses(*this), TheActions(*this), TheExitFlag(false), TheNotifyFlag(true)
{
  WexSetToolHostFinder([]() -> WexToolHost* { return WexToolMgr; });
}

WexToolManager::~WexToolManager()
{
  WexSetToolLink(nullptr);
}

bool WexToolManager::OpenDisplay(int& aArgc, char** aArgv, const char*, const char* aAppClass)
{
  if (!TheDisplay.Open(aArgc, aArgv, aAppClass))
    return false;
  WexSetToolLink(this);
  return true;
}

namespace {
// Whether the event may start the program's work: a button pressed or let
// go, or a key pressed (Return or space on a button or a list, an
// accelerator, Tab out of an edited field). The busy pointer's one door:
// whichever widget the event starts a callback of, the pointer shows it.
bool MayStartWork(const XEvent& aEvent)
{
  return aEvent.type == ButtonPress || aEvent.type == ButtonRelease || aEvent.type == KeyPress;
}
} // namespace

// The toolkit's loop, with the busy pointer on every tool while an event of
// the mouse or the keyboard is handled.
void WexToolManager::MainLoop()
{
  if (!GetAppContext() || !GetDisplay())
    return;
  while (!TheExitFlag) {
    XEvent event;
    XtAppNextEvent(GetAppContext(), &event);
    bool busy = MayStartWork(event);
    if (busy)
      SetBusyCursor(true);
    XtDispatchEvent(&event);
    if (busy)
      SetBusyCursor(false);
  }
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
  TheOpener.LastTool() = out;
  return opened;
}

bool WexToolManager::OpenToolOnWrp(const char* aName, WexHandle& aWrapper)
{
  WexHandle none, out;
  WexHandle wrapper = aWrapper;
  bool opened = OpenTool(aName, wrapper, none, out);
  TheOpener.LastTool() = out;
  return opened;
}

bool WexToolManager::OpenToolOn(OrkHandle& aModel, WexHandle& aStatusWidget)
{
  WexHandle none;
  return OpenToolOnWidget(aModel, aStatusWidget, none);
}

bool WexToolManager::OpenToolOnTModel(WexHandle& aModel)
{
  WexHandle none;
  return OpenToolOnTModelWidget(aModel, none, none);
}

bool WexToolManager::OpenPopup(const char* aName, WexHandle& aWrapper, WexHandle& aParent)
{
  WexHandle out;
  return OpenPopupWidget(aName, aWrapper, aParent, out);
}

namespace {
// The wrapper of the tool's view; null for a tool without one.
WexWrpWexHandle WrapperOf(const WexHandle& aTool)
{
  WexWidCoreWexHandle tool;
  tool.AssignIfOfType(aTool);
  WexWrpWexHandle wrapper;
  if (tool.IsNull())
    return wrapper;
  WexHandle viewHandle;
  tool->GetView(viewHandle);
  WexViewWexHandle view = viewHandle;
  if (!view.IsNull())
    view->GetWrapper(wrapper);
  return wrapper;
}
} // namespace

void WexToolManager::CloseTool(WexHandle& aTool)
{
  WexWidCoreWexHandle tool;
  tool.AssignIfOfType(aTool);
  if (tool.IsNull()) {
    WexError("WexToolManager::CloseTool with nil ptr to tool received.");
    return;
  }
  WexWrpWexHandle wrapper = WrapperOf(tool);
  if (!wrapper.IsNull()) {
    if (!wrapper->SettleUnsaved())
      return;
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
  ExitWhenNoToolIsLeft();
}

// The last window closed is the normal end: it is traced, not warned of.
void WexToolManager::ExitWhenNoToolIsLeft()
{
  if (TheToolOpened && NumberOfActiveTools() == 0 && !TheExitFlag) {
    WexTrace(WexTraceToolHnd, "Exiting program because no tool is active.");
    ExitProgram();
  }
}

void WexToolManager::ForgetDeleted()
{
  TheTools.ForgetDeleted();
  TheRegistry.ForgetDeleted();
  ExitWhenNoToolIsLeft();
}

// What is typed and not yet handed over is stored before the windows go,
// however the program is ended (its Exit, an interrupt, the last close).
void WexToolManager::ExitProgram()
{
  if (!TheExitFlag) {
    TheTools.DeliverEditedTexts();
    KeepUnsavedWork();
  }
  AppShell().Delete();
  TheExitFlag = true;
  TheTools.DeleteAll();
  TheRegistry.ClearStored();
  TheActions.Clear();
  TheOpener.LastTool().Release();
  WexPixmap::ClearCache();
  while (!DeletePendingObjects())
    ;
}

// The windows are left as they are: destroying them would talk to the
// display.
void WexToolManager::DisplayLost()
{
  TheDisplayLost = true;
  if (!TheExitFlag) {
    TheTools.DeliverEditedTexts();
    KeepUnsavedWork();
  }
  TheExitFlag = true;
}

// A question may open or close tools: the walks go over a copy.
bool WexToolManager::SettleUnsavedWork()
{
  TheTools.DeliverEditedTexts();
  WexHandleOrkTmpArray tools = TheTools.All();
  for (int i = 0; i < tools.Size(); i++) {
    WexWrpWexHandle wrapper = WrapperOf(tools[i]);
    if (!wrapper.IsNull() && !wrapper->SettleUnsaved())
      return false;
  }
  return true;
}

void WexToolManager::KeepUnsavedWork()
{
  WexHandleOrkTmpArray tools = TheTools.All();
  for (int i = 0; i < tools.Size(); i++) {
    WexWrpWexHandle wrapper = WrapperOf(tools[i]);
    if (!wrapper.IsNull())
      wrapper->KeepUnsaved();
  }
}

bool WexToolManager::ShowStatusOnAppShell(WexHandle& aStatus)
{
  WexHandle parent = AppShell();
  return ShowStatus(aStatus, parent);
}

bool WexToolManager::AskQuestion(WexHandle& aStatus, WexQueryOk aOk, bool& aAnswer)
{
  WexQueryAnswer answer = WexQueryAnswer::Cancel;
  WexQueryLabels labels(aOk);
  if (!AskChoice(aStatus, labels, answer))
    return false;
  aAnswer = answer == WexQueryAnswer::Ok;
  return true;
}

bool WexToolManager::AskChoice(WexHandle& aStatus, const WexQueryLabels& aLabels, WexQueryAnswer& aAnswer)
{
  if (AppShell().IsNull() || TheDisplayLost)
    return false;
  aAnswer = TheStatuses.AskQuestion(aStatus, aLabels);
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
  TheStatuses.Panic(text);
}

void WexToolManager::QueueModelNotification(const WexId& aAspect, OrkHandle& aModel)
{
  WexMgrActionNotifyChangedWexHandle action;
  action.Create();
  action->SetAspect(aAspect);
  action->SetObject(aModel);
  AddDelayedAction(action);
}
