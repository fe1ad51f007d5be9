// What the benchmarks of windows share: a fresh directory under
// $ZEMTRA_BENCH_DIR (else /tmp), a setup database with the framework's
// managers, and a tool manager on the display named by DISPLAY with a tool
// that stays open, so that closing the measured ones never ends the run.
#ifndef BENCHGUI_H
#define BENCHGUI_H

#include "WexAppManager.h"
#include "WexSetupManager.h"
#include "WexToolManager.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

class BenchGui
{
public:
  bool Ready() const { return TheReady; }

  // Opens the tool of that name and closes it again.
  void OpenAndClose(const char* aTool)
  {
    WexToolMgr->OpenNamedTool(aTool);
    WexHandle tool;
    WexToolMgr->GetLastTool(tool);
    XSync(WexToolMgr->GetDisplay(), False);
    Close(tool);
  }

  // The tool goes as in the program: its objects are deleted to the last,
  // the manager forgets them as its deletion pass does, and the X events of its windows are dispatched, not left queued.
  void Close(WexHandle& aTool)
  {
    WexToolMgr->DestroyTool(aTool);
    while (!DeletePendingObjects())
      ;
    WexToolMgr->ForgetDeleted();
    XtAppContext context = WexToolMgr->GetAppContext();
    while (XtAppPending(context) & XtIMXEvent)
      XtAppProcessEvent(context, XtIMXEvent);
  }

protected:
  // The directory aDirName, made empty.
  explicit BenchGui(const char* aDirName)
  {
    const char* base = getenv("ZEMTRA_BENCH_DIR");
    TheDir = std::filesystem::path(base ? base : "/tmp") / aDirName;
    std::filesystem::remove_all(TheDir);
    std::filesystem::create_directories(TheDir);
    // The managers, and the databases they hold open, live until the
    // process ends: the directory goes then.
    static std::filesystem::path made;
    made = TheDir;
    atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(made, ignored);
    });
  }

  // The setup database and the managers; aPrepare fills the database before
  // the display opens as the program aName of class aClass, and the tool
  // aStays opens on it.
  void Start(const char* aName, const char* aClass, const std::function<bool()>& aPrepare, const char* aStays)
  {
    OrkDString error;
    TheReady = OpenSetupDatabase((TheDir / "setup").c_str(), error, true, true);
    WexSetupMgr = new WexSetupManager;
    WexAppMgr = new WexAppManager;
    TheReady = TheReady && WexSetupMgr->Initialize() && aPrepare();
    WexToolMgr = new WexToolManager;
    int argc = 1;
    char* argv[] = {const_cast<char*>(aName), nullptr};
    TheReady = TheReady && getenv("DISPLAY") && WexToolMgr->OpenDisplay(argc, argv, aName, aClass) &&
               WexToolMgr->OpenNamedTool(aStays);
  }

  std::filesystem::path TheDir;

private:
  bool TheReady = false;
};

#endif
