// The tool manager runs the graphical front end: the display and the event
// loop, the opening and closing of tools (windows built from stored
// descriptions) and popups, status dialogs, questions and panics; it holds
// the queue of delayed manager actions, the idle actions, the scheduling of
// deferred deletion and the registrations of wrappers with their models.
// In the modes without a display it has no application context: panics are
// logged, nothing is queued and the loop returns at once.
#ifndef WEXTOOLMANAGER_H
#define WEXTOOLMANAGER_H

#include "WexArrays.h"
#include "WexToolLink.h"

#include "OrkHandle.h"
#include "OrkMonitor.h"

#include <X11/Intrinsic.h>

class WexId;

class WexToolManager : public WexToolLink
{
public:
  WexToolManager();
  ~WexToolManager() override;
  WexToolManager(const WexToolManager&) = delete;
  WexToolManager& operator=(const WexToolManager&) = delete;

  // Display and loop.
  bool OpenDisplay(int& aArgc, char** aArgv, const char* aAppName, const char* aAppClass);
  bool HasDisplay() const { return TheDisplay != nullptr; }
  // Runs until ExitProgram; returns at once without a display.
  void MainLoop();
  Display* GetDisplay() const { return TheDisplay; }
  int GetDefaultScreen() const { return TheDisplay ? DefaultScreen(TheDisplay) : -1; }
  XtAppContext GetAppContext() const { return TheAppContext; }
  void GetAppShell(WexHandle& aOut) const { aOut = TheAppShell; }
  Pixel AllocColor(const char* aName);
  void Bell();
  void SetUseBusyCursor(bool aUse) { TheUseBusyCursor = aUse; }
  bool UsesBusyCursor() const { return TheUseBusyCursor; }
  void SetBusyCursor(bool aOn);
  bool IsExiting() const { return TheExitFlag; }

  // Tools and popups.
  bool OpenTool(const char* aName, WexHandle& aWrapper, WexHandle& aParent, WexHandle& aOut);
  bool OpenNamedTool(const char* aName);
  bool OpenNamedToolUnder(const char* aName, WexHandle& aParent);
  bool OpenToolOnWrp(const char* aName, WexHandle& aWrapper);
  bool OpenToolOn(OrkHandle& aModel, WexHandle& aStatusWidget);
  bool OpenToolOnWidget(OrkHandle& aModel, WexHandle& aStatusWidget, WexHandle& aParent);
  bool OpenToolOnTModelWidget(WexHandle& aModel, WexHandle& aStatusWidget, WexHandle& aParent);
  void GetLastTool(WexHandle& aOut) const { aOut = TheLastTool; }
  bool IsToolOfType(const char* aName, const char* aClassName);
  bool OpenPopup(const char* aName, WexHandle& aWrapper, WexHandle& aParent);
  bool OpenPopupWidget(const char* aName, WexHandle& aWrapper, WexHandle& aParent, WexHandle& aOut);
  // Closes after the wrapper agrees.
  void CloseTool(WexHandle& aTool);
  // Closes without asking; a tool already closed is left alone.
  void DestroyTool(WexHandle& aTool);
  void AddToolToList(WexHandle& aTool);
  void RemoveToolFromList(WexHandle& aTool);
  int NumberOfActiveTools() const;
  void ExitProgram();

  // Statuses, questions and panics.
  bool ShowStatus(WexHandle& aStatus, WexHandle& aParent);
  bool ShowStatusOnAppShell(WexHandle& aStatus);
  // True when the user answered OK.
  bool AskQuestion(WexHandle& aStatus);
  // Without a display the text is logged as "Panic <text>".
  void Panic(const char* aFormat, ...) ORK_PRINTF(2, 3);

  // Delayed and idle actions.
  void AddDelayedAction(WexHandle& aAction);
  void RunDelayedAction();
  void AddIdleAction(WexHandle& aAction);
  void RemoveIdleAction(WexHandle& aAction);
  void RunIdleActions();
  int NumberOfDelayedActions() const { return TheDelayedActions.Size(); }
  int NumberOfIdleActions() const { return TheIdleActions.Size(); }

  // Registrations of wrappers with models.
  void AddMdlWrpDependency(WexHandle& aWrapper, OrkHandle& aModel);
  void AddTMdlWrpDependency(WexHandle& aWrapper, WexHandle& aModel);
  bool RemoveMdlWrpDependency(WexHandle& aWrapper, OrkHandle& aModel);
  bool RemoveTMdlWrpDependency(WexHandle& aWrapper, WexHandle& aModel);
  void RemoveWrpDependencies(WexHandle& aWrapper);
  void RemoveTMdlDependencies(WexHandle& aModel);
  int FindMdlWrpDependency(WexHandle& aWrapper, OrkHandle& aModel) const;
  int FindTMdlWrpDependency(WexHandle& aWrapper, WexHandle& aModel) const;
  void InitializeAllWrappers();
  void EnableNotification() { TheNotifyFlag = true; }
  void DisableNotification() { TheNotifyFlag = false; }

  // The tool matches that accept the model (a stored model, or the
  // transient one when given); the composite views choose among them.
  void FindToolMatches(OrkHandle& aModel, WexHandle* aTModel, OrkHandleOrkTmpArray& aOut);

  // What the framework core asks of the graphical front end.
  bool IsNotificationOn() override { return TheAppContext && TheNotifyFlag; }
  void QueueModelNotification(const WexId& aAspect, OrkHandle& aModel) override;
  void NotifyModel(const WexId& aAspect, OrkHandle& aModel) override;
  void RemoveMdlDependencies(OrkHandle& aModel) override;
  void NotifyTModel(const WexId& aAspect, WexHandle& aModel) override;
  void ScheduleDeletion() override;
  bool OpenToolOnTModel(WexHandle& aModel) override;
  bool AskQuestion(WexHandle& aStatus, bool& aAnswer) override;

private:
  static Boolean DelayedActionWorkProc(XtPointer);
  static Boolean DeleteWorkProc(XtPointer);
  // Shows a status of severity 3 with one parameter.
  void ShowError(const WexId& aId, const char* aParameter, const char* aValue, WexHandle& aParent);
  bool IsDuplicate(WexHandle& aAction);
  bool OpenStatusDialog(const char* aDialog, WexHandle& aStatus, WexHandle& aParent);
  bool RunMessageCallback(WexHandle& aStatus, WexHandle& aParent);
  void RemoveRegistration(int aIndex, WexHandleOrkTmpArray& aWrappers, OrkHandleOrkTmpArray* aModels,
                          WexHandleOrkTmpArray* aTModels);
  bool OpenMatchedTools(OrkHandle* aModel, WexHandle* aTModel, WexHandle& aStatusWidget, WexHandle& aParent);

  WexHandle TheAppShell;
  WexHandle TheLastTool;
  Display* TheDisplay;
  XtAppContext TheAppContext;
  bool TheExitFlag;
  bool TheDeletePending;
  bool TheUseBusyCursor;
  int TheActionIndex;
  bool TheNotifyFlag;
  WexHandleOrkTmpArray TheDelayedActions;
  WexHandleOrkTmpArray TheIdleActions;
  WexHandleOrkTmpArray TheTools;
  WexHandleOrkTmpArray TheMdlWrappers;
  OrkHandleOrkTmpArray TheModels;
  WexHandleOrkTmpArray TheTMdlWrappers;
  WexHandleOrkTmpArray TheTModels;
  // The lines of the fallback resources, kept while the display is open.
  OrkDStringOrkTmpArray TheFallbacks;
};

// The one tool manager, made by main.
extern WexToolManager* WexToolMgr;

#endif
