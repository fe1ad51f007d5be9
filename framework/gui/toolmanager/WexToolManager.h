// The tool manager runs the graphical front end. It owns one part per job:
// the display (WexDisplay), the open tools and the busy pointer
// (WexToolList), opening tools and popups from their descriptions
// (WexToolOpener), showing statuses, questions and panics
// (WexStatusPresenter), the delayed and idle actions and the deferred
// deletion (WexActionQueue) and the registrations of wrappers with their
// models (WexModelRegistry); it runs the event loop, closes tools and ends
// the program. The layers below reach it through WexToolHost, the framework
// core through WexToolLink. In the modes without a display it has no
// application context: panics are logged, nothing is queued and the loop
// returns at once.
#ifndef WEXTOOLMANAGER_H
#define WEXTOOLMANAGER_H

#include "WexActionQueue.h"
#include "WexArrays.h"
#include "WexDisplay.h"
#include "WexModelRegistry.h"
#include "WexStatusPresenter.h"
#include "WexToolHost.h"
#include "WexToolList.h"
#include "WexToolOpener.h"

#include "OrkHandle.h"
#include "OrkMonitor.h"

#include <X11/Intrinsic.h>

class WexId;

class WexToolManager : public WexToolHost
{
public:
  // Registers the one tool manager (WexToolMgr) as the layers' WexToolHost.
  WexToolManager();
  ~WexToolManager() override;
  WexToolManager(const WexToolManager&) = delete;
  WexToolManager& operator=(const WexToolManager&) = delete;

  // Display and loop.
  bool OpenDisplay(int& aArgc, char** aArgv, const char* aAppName, const char* aAppClass);
  // Runs until ExitProgram; returns at once without a display.
  void MainLoop();
  Display* GetDisplay() const override { return TheDisplay.Get(); }
  int GetDefaultScreen() const { return GetDisplay() ? DefaultScreen(GetDisplay()) : -1; }
  XtAppContext GetAppContext() const override { return TheDisplay.GetAppContext(); }
  void GetAppShell(WexHandle& aOut) const { aOut = TheDisplay.AppShell(); }
  WexHandle& AppShell() { return TheDisplay.AppShell(); }
  Pixel AllocColor(const char* aName) override { return TheDisplay.AllocColor(aName); }
  void Bell() { TheDisplay.Bell(); }
  void SetUseBusyCursor(bool aUse) { TheTools.SetUseBusyCursor(aUse); }
  bool UsesBusyCursor() const { return TheTools.UsesBusyCursor(); }
  void SetBusyCursor(bool aOn) { TheTools.SetBusyCursor(aOn); }
  bool IsExiting() const override { return TheExitFlag; }
  void RequestEnd() override { TheEndRequested = true; }
  bool IsEndRequested() const override { return TheEndRequested; }

  // Tools and popups.
  bool OpenTool(const char* aName, WexHandle& aWrapper, WexHandle& aParent, WexHandle& aOut) override
  {
    return TheOpener.Open(aName, aWrapper, aParent, aOut);
  }
  bool OpenNamedTool(const char* aName) override;
  bool OpenNamedToolUnder(const char* aName, WexHandle& aParent);
  bool OpenToolOnWrp(const char* aName, WexHandle& aWrapper) override;
  bool OpenToolOn(OrkHandle& aModel, WexHandle& aStatusWidget) override;
  bool OpenToolOnWidget(OrkHandle& aModel, WexHandle& aStatusWidget, WexHandle& aParent) override
  {
    return TheOpener.OpenMatched(&aModel, nullptr, aStatusWidget, aParent);
  }
  bool OpenToolOnTModelWidget(WexHandle& aModel, WexHandle& aStatusWidget, WexHandle& aParent) override
  {
    return TheOpener.OpenMatched(nullptr, &aModel, aStatusWidget, aParent);
  }
  bool OpenLegalTool(OrkHandle& aModel, const OrkDStringOrkTmpArray& aLegalTools, WexHandle& aParent) override
  {
    return TheOpener.OpenLegal(aModel, aLegalTools, aParent);
  }
  void GetLastTool(WexHandle& aOut) const override { aOut = TheOpener.LastTool(); }
  bool IsToolOfType(const char* aName, const char* aClassName) { return TheOpener.IsToolOfType(aName, aClassName); }
  bool OpenPopup(const char* aName, WexHandle& aWrapper, WexHandle& aParent);
  bool OpenPopupWidget(const char* aName, WexHandle& aWrapper, WexHandle& aParent, WexHandle& aOut) override
  {
    return TheOpener.OpenPopup(aName, aWrapper, aParent, aOut);
  }
  // Closes after the wrapper agrees.
  void CloseTool(WexHandle& aTool) override;
  // Closes without asking; a tool already closed is left alone.
  void DestroyTool(WexHandle& aTool) override;
  void AddToolToList(WexHandle& aTool)
  {
    TheTools.Add(aTool);
    TheToolOpened = true;
  }
  void RemoveToolFromList(WexHandle& aTool) { TheTools.Remove(aTool); }
  int NumberOfActiveTools() const override { return TheTools.NumberOfActive(); }
  // The lengths of the tool list and of the registrations of wrappers with
  // models: what every later open and change notice walks.
  int ToolListSize() const { return TheTools.Size(); }
  int RegistrySize() const { return TheRegistry.Size(); }
  // Drops the entries of deleted tools and wrappers from both; the deletion
  // pass ends with it, and the program with the last tool gone.
  void ForgetDeleted();
  // Work not stored that nobody was asked about (an end by a signal) is
  // kept first (WexWrp::KeepUnsaved).
  void ExitProgram() override;
  bool SettleUnsavedWork() override;
  void DisplayLost() override;
  bool IsDisplayLost() const override { return TheDisplayLost; }

  // Statuses, questions and panics.
  bool ShowStatus(WexHandle& aStatus, WexHandle& aParent) override { return TheStatuses.ShowStatus(aStatus, aParent); }
  bool ShowStatusOnAppShell(WexHandle& aStatus);
  bool AskChoice(WexHandle& aStatus, const WexQueryLabels& aLabels, WexQueryAnswer& aAnswer) override;
  // Without a display the text is logged as "Panic <text>".
  void Panic(const char* aFormat, ...) ORK_PRINTF(2, 3);

  // Delayed and idle actions.
  void AddDelayedAction(WexHandle& aAction) override { TheActions.AddDelayed(aAction); }
  void RunDelayedAction() { TheActions.RunDelayed(); }
  void AddIdleAction(WexHandle& aAction) override { TheActions.AddIdle(aAction); }
  void RemoveIdleAction(WexHandle& aAction) override { TheActions.RemoveIdle(aAction); }
  void RunIdleActions() override { TheActions.RunIdle(); }
  int NumberOfDelayedActions() const { return TheActions.NumberOfDelayed(); }
  int NumberOfIdleActions() const { return TheActions.NumberOfIdle(); }

  // Registrations of wrappers with models.
  void AddMdlWrpDependency(WexHandle& aWrapper, OrkHandle& aModel) override { TheRegistry.Add(aWrapper, aModel); }
  void AddTMdlWrpDependency(WexHandle& aWrapper, WexHandle& aModel) override
  {
    TheRegistry.AddTransient(aWrapper, aModel);
  }
  bool RemoveMdlWrpDependency(WexHandle& aWrapper, OrkHandle& aModel) override
  {
    return TheRegistry.Remove(aWrapper, aModel);
  }
  bool RemoveTMdlWrpDependency(WexHandle& aWrapper, WexHandle& aModel) override
  {
    return TheRegistry.RemoveTransient(aWrapper, aModel);
  }
  void RemoveWrpDependencies(WexHandle& aWrapper) { TheRegistry.RemoveWrapper(aWrapper); }
  void RemoveTMdlDependencies(WexHandle& aModel) { TheRegistry.RemoveTransientModel(aModel); }
  int FindMdlWrpDependency(WexHandle& aWrapper, OrkHandle& aModel) const { return TheRegistry.Find(aWrapper, aModel); }
  int FindTMdlWrpDependency(WexHandle& aWrapper, WexHandle& aModel) const
  {
    return TheRegistry.FindTransient(aWrapper, aModel);
  }
  void InitializeAllWrappers() { TheRegistry.InitializeAll(); }
  void EnableNotification() { TheNotifyFlag = true; }
  void DisableNotification() { TheNotifyFlag = false; }

  // The tool matches that accept the model (a stored model, or the
  // transient one when given); the composite views choose among them.
  void FindToolMatches(OrkHandle& aModel, WexHandle* aTModel, OrkHandleOrkTmpArray& aOut)
  {
    TheOpener.FindMatches(aModel, aTModel, aOut);
  }

  // What the framework core asks of the graphical front end.
  bool IsNotificationOn() override { return GetAppContext() && TheNotifyFlag && !TheDisplayLost; }
  void QueueModelNotification(const WexId& aAspect, OrkHandle& aModel) override;
  void NotifyModel(const WexId& aAspect, OrkHandle& aModel) override
  {
    if (!TheDisplayLost)
      TheRegistry.Notify(aAspect, aModel);
  }
  void RemoveMdlDependencies(OrkHandle& aModel) override { TheRegistry.RemoveModel(aModel); }
  void NotifyTModel(const WexId& aAspect, WexHandle& aModel) override
  {
    if (!TheDisplayLost)
      TheRegistry.NotifyTransient(aAspect, aModel);
  }
  void ScheduleDeletion() override { TheActions.ScheduleDeletion(); }
  bool OpenToolOnTModel(WexHandle& aModel) override;
  bool AskQuestion(WexHandle& aStatus, WexQueryOk aOk, bool& aAnswer) override;

private:
  // The queue's deletion pass clears its flag through the one manager.
  friend class WexActionQueue;

  // The tools' wrappers keep what is typed and not stored.
  void KeepUnsavedWork();
  // The normal end once the tools opened are all gone, the parts of a
  // closed window that go in later deletion passes (its rows) included.
  void ExitWhenNoToolIsLeft();

  WexDisplay TheDisplay;
  WexToolList TheTools;
  WexToolOpener TheOpener;
  WexStatusPresenter TheStatuses;
  WexActionQueue TheActions;
  WexModelRegistry TheRegistry;
  bool TheExitFlag;
  bool TheNotifyFlag;
  bool TheDisplayLost = false;
  bool TheToolOpened = false;
  bool TheEndRequested = false;
};

// The one tool manager, made by main.
extern WexToolManager* WexToolMgr;

#endif
