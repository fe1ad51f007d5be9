// The tool manager's display: the connection to the X server, the
// toolkit's application context with the setup's resources as fallbacks,
// and the invisible application shell that parents dialogs without a tool.
// Before Open succeeds there is none of them and the calls do nothing.
#ifndef WEXDISPLAY_H
#define WEXDISPLAY_H

#include "WexArrays.h"

#include "OrkDString.h"

#include <X11/Intrinsic.h>

class WexDisplay
{
public:
  WexDisplay();
  WexDisplay(const WexDisplay&) = delete;
  WexDisplay& operator=(const WexDisplay&) = delete;

  bool Open(int& aArgc, char** aArgv, const char* aAppClass);
  Display* Get() const { return TheDisplay; }
  XtAppContext GetAppContext() const { return TheAppContext; }
  WexHandle& AppShell() { return TheAppShell; }
  const WexHandle& AppShell() const { return TheAppShell; }
  Pixel AllocColor(const char* aName);
  void Bell();

private:
  Display* TheDisplay;
  XtAppContext TheAppContext;
  WexHandle TheAppShell;
  // The lines of the fallback resources, kept while the display is open.
  OrkDStringOrkTmpArray TheFallbacks;
};

#endif
