// What the graphical layers below the tool manager ask of it, beyond what
// the framework core asks (WexToolLink): the display, opening and closing
// tools and popups, statuses, the queued actions and the registrations of
// wrappers with their models. The tool manager implements it and, when
// made, registers how it is found (WexSetToolHostFinder); the layers below
// call through WexTools(), which is null while no tool manager exists: the
// callers then do without, as in the modes without a display.
#ifndef WEXTOOLHOST_H
#define WEXTOOLHOST_H

#include "WexArrays.h"
#include "WexDlgQuery.h"
#include "WexToolLink.h"

#include "OrkHandle.h"
#include "OrkTmpArray.h"

#include <X11/Intrinsic.h>

class WexToolHost : public WexToolLink
{
public:
  // The display; null without one.
  virtual Display* GetDisplay() const = 0;
  virtual XtAppContext GetAppContext() const = 0;
  // The pixel of the named colour; 0 when it cannot be had.
  virtual Pixel AllocColor(const char* aName) = 0;

  // Tools and popups: true when one opened.
  virtual bool OpenTool(const char* aName, WexHandle& aWrapper, WexHandle& aParent, WexHandle& aOut) = 0;
  virtual bool OpenNamedTool(const char* aName) = 0;
  virtual bool OpenToolOnWrp(const char* aName, WexHandle& aWrapper) = 0;
  virtual bool OpenToolOn(OrkHandle& aModel, WexHandle& aStatusWidget) = 0;
  virtual bool OpenToolOnWidget(OrkHandle& aModel, WexHandle& aStatusWidget, WexHandle& aParent) = 0;
  virtual bool OpenToolOnTModelWidget(WexHandle& aModel, WexHandle& aStatusWidget, WexHandle& aParent) = 0;
  virtual bool OpenPopupWidget(const char* aName, WexHandle& aWrapper, WexHandle& aParent, WexHandle& aOut) = 0;
  // Opens the first tool matching the model whose name is among the legal
  // ones.
  virtual bool OpenLegalTool(OrkHandle& aModel, const OrkDStringOrkTmpArray& aLegalTools, WexHandle& aParent) = 0;
  virtual void GetLastTool(WexHandle& aOut) const = 0;
  // Closes after the wrapper agrees.
  virtual void CloseTool(WexHandle& aTool) = 0;
  // Closes without asking.
  virtual void DestroyTool(WexHandle& aTool) = 0;
  virtual int NumberOfActiveTools() const = 0;
  virtual void ExitProgram() = 0;
  // Before an exit a person asked for: every tool's wrapper settles the
  // work it has not stored (WexWrp::SettleUnsaved); false when the person
  // chose to keep a window open, and the program goes on.
  virtual bool SettleUnsavedWork() = 0;
  // The program is ending: its windows are going or gone.
  virtual bool IsExiting() const = 0;
  // An end with nobody to ask (a signal) is on its way: a question still
  // open answers as its Cancel, and the end follows.
  virtual void RequestEnd() = 0;
  virtual bool IsEndRequested() const = 0;
  // The connection to the display is gone: the texts typed are handed over
  // from the widgets' memory, and from now on nothing is sent to the
  // display (statuses go to the log). The program is ending.
  virtual void DisplayLost() = 0;
  virtual bool IsDisplayLost() const = 0;

  // Shows the status in a dialog over the parent; false when it could only
  // be logged.
  virtual bool ShowStatus(WexHandle& aStatus, WexHandle& aParent) = 0;
  // Asks the status's question with these buttons and waits for the
  // answer; false when no question can be shown (no display, or it is
  // lost).
  virtual bool AskChoice(WexHandle& aStatus, const WexQueryLabels& aLabels, WexQueryAnswer& aAnswer) = 0;

  // Queued actions (manager actions run one per idle moment) and the
  // actions run at every idle tick.
  virtual void AddDelayedAction(WexHandle& aAction) = 0;
  virtual void AddIdleAction(WexHandle& aAction) = 0;
  virtual void RemoveIdleAction(WexHandle& aAction) = 0;
  virtual void RunIdleActions() = 0;

  // Registrations of wrappers with stored and transient models.
  virtual void AddMdlWrpDependency(WexHandle& aWrapper, OrkHandle& aModel) = 0;
  virtual void AddTMdlWrpDependency(WexHandle& aWrapper, WexHandle& aModel) = 0;
  virtual bool RemoveMdlWrpDependency(WexHandle& aWrapper, OrkHandle& aModel) = 0;
  virtual bool RemoveTMdlWrpDependency(WexHandle& aWrapper, WexHandle& aModel) = 0;
};

// The finder answers the one tool manager, or null; it is called at each
// use, so the tool manager may come and go.
using WexToolHostFinder = WexToolHost* (*)();
void WexSetToolHostFinder(WexToolHostFinder aFinder);
WexToolHost* WexTools();

#endif
