// Manager actions: small pieces of deferred work of the tool manager, queued
// as delayed actions (one run per idle pass of the event loop) or kept as
// idle actions (run at every idle timeout).
#ifndef WEXMGRACTION_H
#define WEXMGRACTION_H

#include "WexId.h"
#include "WexModel.h"
#include "WexObject.h"

#include "OrkDString.h"

class WexMgrAction : public WexObject
{
public:
  WEX_TYPE_NAMES(WexMgrAction, WexObject)
  // True when the work was done.
  virtual bool Execute() = 0;
  // Whether the other action is a duplicate of this one.
  virtual bool IsSame(WexHandle&) { return false; }
};

WEX_DECLARE_HANDLE(WexMgrAction, WexHandle);

// Closes a tool: forced at once, otherwise after its wrapper agrees.
class WexMgrActionCloseTool : public WexMgrAction
{
public:
  WEX_TYPE_NAMES(WexMgrActionCloseTool, WexMgrAction)
  bool Execute() override;
  void SetTool(const WexHandle& aTool) { TheTool = aTool; }
  void SetForced() { TheForced = true; }

private:
  WexHandle TheTool;
  bool TheForced = false;
};

WEX_DECLARE_HANDLE(WexMgrActionCloseTool, WexMgrActionWexHandle);

// Compiles one description source and reports how it went.
class WexMgrActionCompile : public WexMgrAction
{
public:
  WEX_TYPE_NAMES(WexMgrActionCompile, WexMgrAction)
  bool Execute() override;
  void SetFileName(const OrkDString& aName) { TheFileName = aName; }

private:
  OrkDString TheFileName;
};

WEX_DECLARE_HANDLE(WexMgrActionCompile, WexMgrActionWexHandle);

// Ends the program. Asked for by a person, it first settles the work the
// tools have not stored, and a person who keeps a window open keeps the
// program running; a signal's end asks nobody.
class WexMgrActionExitProg : public WexMgrAction
{
public:
  WEX_TYPE_NAMES(WexMgrActionExitProg, WexMgrAction)
  bool Execute() override;
  void SetAsked() { TheAsked = true; }

private:
  bool TheAsked = false;
};

WEX_DECLARE_HANDLE(WexMgrActionExitProg, WexMgrActionWexHandle);

// The periodic work: the deletion pass and the idle actions.
class WexMgrActionIdle : public WexMgrAction
{
public:
  WEX_TYPE_NAMES(WexMgrActionIdle, WexMgrAction)
  bool Execute() override;
};

WEX_DECLARE_HANDLE(WexMgrActionIdle, WexMgrActionWexHandle);

// Passes a stored model's change to every wrapper registered for it, inside
// a transaction on the model's database.
class WexMgrActionNotifyChanged : public WexMgrAction
{
public:
  WEX_TYPE_NAMES(WexMgrActionNotifyChanged, WexMgrAction)
  bool Execute() override;
  // The same aspect of the same stored object.
  bool IsSame(WexHandle& aOther) override;
  void SetAspect(const WexId& aAspect) { TheAspect = aAspect; }
  void SetObject(const OrkHandle& aModel) { TheModel = aModel; }

private:
  WexId TheAspect;
  WexModelOrkHandle TheModel;
};

WEX_DECLARE_HANDLE(WexMgrActionNotifyChanged, WexMgrActionWexHandle);

#endif
