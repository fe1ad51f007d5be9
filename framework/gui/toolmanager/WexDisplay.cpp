/*
 * Opens the display and builds the hidden application shell. Open gathers the fallback resources
 * from the setup database, sets the language procedure, starts the toolkit and then dresses the
 * shell with a view, a controller and a wrapper. The order matters, as the toolkit reads the
 * resources and the locale while it starts.
 */
#include "WexDisplay.h"

#include "WexDialogKeeper.h"
#include "WexMdlText.h"
#include "WexMonitor.h"
#include "WexSetupManager.h"
#include "WexSetupTransaction.h"
#include "WexTextDrawCache.h"
#include "WexWidShell.h"
#include "WexXFontLoader.h"

#include "OrkIof.h"
#include "OrkMonitor.h"

#include <Xm/Xm.h>

#include <clocale>
#include <vector>

namespace {
// The windows take the charset of the locale, so that the toolkit hands
// over text as it was typed there; only the charset: numbers, dates and
// sorting keep the rules the files and reports are written in. A locale
// that X does not know leaves the program in the C locale.
String TakeTheLocalesCharset(Display*, String aLanguage, XtPointer)
{
  // XSupportsLocale judges the locale now in force, so setlocale has to run before it.
  if (!setlocale(LC_CTYPE, aLanguage) || !XSupportsLocale()) {
    OrkWarning("The locale %s is not supported by X; the windows keep text in the C locale.\n", aLanguage);
    setlocale(LC_CTYPE, "C");
  }
  if (!XSetLocaleModifiers(""))
    OrkWarning("The X locale modifiers cannot be set.\n");
  // A null locale only asks: the toolkit gets the name really in force, which is "C" after a
  // refusal.
  return setlocale(LC_CTYPE, nullptr);
}
} // namespace

WexDisplay::WexDisplay() : TheDisplay(nullptr), TheAppContext(nullptr) {}

bool WexDisplay::Open(int& aArgc, char** aArgv, const char* aAppClass)
{
  std::vector<char*> fallbacks;
  OrkDatabase* setup = WexGetSetupDatabase();
  if (setup && setup->IsOpen() && WexSetupMgr) {
    WexSetupTransaction transaction;
    WexMdlTextOrkHandle resources;
    WexSetupMgr->GetResources(resources);
    OrkDString line;
    // NextLine moves the position on itself; without resources the loop ends before its first
    // line.
    for (int position = 0; !resources.IsNull() && resources->NextLine(position, line);)
      TheFallbacks.Append(line);
    // Resources made now are kept.
    transaction.Commit();
  }
  // Gathered only when the list is complete, because the pointers lead into the strings that
  // TheFallbacks holds.
  for (int i = 0; i < TheFallbacks.Size(); i++)
    fallbacks.push_back(const_cast<char*>(static_cast<const char*>(TheFallbacks[i])));
  // The toolkit finds the end of the list by this null: two lines make three entries.
  fallbacks.push_back(nullptr);
  // Has to come before XtAppInitialize, which calls the procedure while it opens the display.
  XtSetLanguageProc(nullptr, TakeTheLocalesCharset, nullptr);
  Widget shell = XtAppInitialize(&TheAppContext, aAppClass, nullptr, 0, &aArgc, aArgv, fallbacks.data(),
                                 nullptr, 0);
  if (!shell) {
    OrkError("Cannot open display.\n");
    return false;
  }
  TheDisplay = XtDisplay(shell);
  WexPrepareFontsForLocale(TheDisplay);
  Screen* screen = ScreenOfDisplay(TheDisplay, 0);
  XtVaSetValues(shell, XmNx, WidthOfScreen(screen) / 2, XmNy, HeightOfScreen(screen) / 2,
                XmNmappedWhenManaged, False, nullptr);
  // The shell gets its X window here but stays invisible, since XmNmappedWhenManaged is off.
  XtRealizeWidget(shell);
  WexDialogKeeper::Install(TheDisplay, shell);
  WexTextDrawCache::Install(TheDisplay);
  WexHandle wrapper;
  wrapper.Create("WexWrp");
  WexWidTopLevelWexHandle appShell;
  appShell.Create();
  appShell->AttachWidget(shell);
  appShell->CreateView("WexView");
  appShell->AddController("WexCntr");
  appShell->SetWrapper(wrapper);
  TheAppShell = appShell;
  return true;
}

Pixel WexDisplay::AllocColor(const char* aName)
{
  if (!TheDisplay)
    return 0;
  Colormap colormap = DefaultColormap(TheDisplay, DefaultScreen(TheDisplay));
  XColor exact, screen;
  // The exact colour is the one the name defines, the other the nearest the screen can show; the
  // latter is allocated.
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

void WexDisplay::Bell()
{
  if (TheDisplay)
    XBell(TheDisplay, 50);
}
