// Keeps every dialog over the window it belongs to. Each time it shows, a
// dialog is placed over the middle of that window (of the screen when there
// is none), whole on the screen; without a window manager, whose keyboard
// follows the pointer, it opens under the pointer. A dialog shell is made
// transient for the shell of its window, so that the window manager stacks
// it above that window and raises it with it; a dialog made over the hidden
// application shell (a question, a panic, a status without a window) belongs
// to the window the user last worked in. A modal dialog blocks windows that
// a click may still raise over it: a button pressed in any window outside
// the modal dialogs shown raises them again, so that the dialog waiting for
// an answer can always be seen. The keeper watches the display's button and
// key presses through Xt's event dispatchers, in every event loop.
#ifndef WEXDIALOGKEEPER_H
#define WEXDIALOGKEEPER_H

#include <X11/Intrinsic.h>

class WexDialogKeeper
{
public:
  // Once per display, after it and its application shell are made.
  static void Install(Display* aDisplay, Widget aAppShell);
  // A dialog shell just made, before it shows: its owner is found now, and
  // it is watched while it shows.
  static void Adopt(Widget aDialogShell);
  // The shell the dialog is transient for; null when there is none but the
  // application shell.
  static Widget OwnerOf(Widget aDialogShell);
  // The window of the widget counts as the one last worked in: a dialog
  // made over the application shell next belongs to it.
  static void WorkIn(Widget aWidget);
  // The modal dialogs shown now, oldest first.
  static int NumberOfModalShown();
};

#endif
