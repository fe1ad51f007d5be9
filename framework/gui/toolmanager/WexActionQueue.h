// The tool manager's queued work: the delayed manager actions, run one per
// idle moment of the toolkit's loop in the order queued (an equal action
// still to run makes a new one a duplicate that is dropped); the idle
// actions, run together at every idle tick; and the deferred deletion of
// objects, one pass per idle moment asked for. Without an application
// context, or once the program exits, delayed actions and deletion passes
// are dropped: they would never run.
#ifndef WEXACTIONQUEUE_H
#define WEXACTIONQUEUE_H

#include "WexArrays.h"

#include <X11/Intrinsic.h>

class WexToolManager;

class WexActionQueue
{
public:
  // The manager gives the application context, the exit flag and the busy
  // pointer.
  explicit WexActionQueue(WexToolManager& aManager);
  WexActionQueue(const WexActionQueue&) = delete;
  WexActionQueue& operator=(const WexActionQueue&) = delete;

  void AddDelayed(WexHandle& aAction);
  void RunDelayed();
  int NumberOfDelayed() const { return TheDelayedActions.Size(); }
  void AddIdle(WexHandle& aAction);
  void RemoveIdle(WexHandle& aAction);
  void RunIdle();
  int NumberOfIdle() const { return TheIdleActions.Size(); }
  void ScheduleDeletion();
  // Forgets every action.
  void Clear();

private:
  static Boolean DelayedActionWorkProc(XtPointer);
  static Boolean DeleteWorkProc(XtPointer);
  bool IsDuplicate(WexHandle& aAction);

  WexToolManager& TheManager;
  WexHandleOrkTmpArray TheDelayedActions;
  WexHandleOrkTmpArray TheIdleActions;
  int TheActionIndex;
  bool TheDeletePending;
};

#endif
