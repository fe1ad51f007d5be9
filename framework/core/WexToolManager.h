// The tool manager runs the graphical front end: the display, the event loop,
// tools and dialogs. This build has no graphical front end yet, so the
// manager never has a display: it reports panics as log lines, and the
// modes without a display (command, compile, web) run without it.
#ifndef WEXTOOLMANAGER_H
#define WEXTOOLMANAGER_H

#include "OrkMonitor.h"

class WexToolManager
{
public:
  // Opens the display and the application shell; false when that cannot be
  // done (in this build: always, with a message saying so).
  bool OpenDisplay(int& aArgc, char** aArgv, const char* aAppName, const char* aAppClass);
  bool HasDisplay() const { return false; }
  void SetUseBusyCursor(bool aUse) { TheUseBusyCursor = aUse; }
  bool UsesBusyCursor() const { return TheUseBusyCursor; }
  // Without a display the text is logged as "Panic <text>".
  void Panic(const char* aFormat, ...) ORK_PRINTF(2, 3);
  // Runs the event loop until the program is told to exit; without a
  // display there is nothing to wait for.
  void MainLoop() {}

private:
  bool TheUseBusyCursor = true;
};

// The one tool manager, made by main.
extern WexToolManager* WexToolMgr;

#endif
