// Reads the text of the PRIMARY selection, for tests that check what a text
// field shows: "selection clear" takes the selection from its owner (a
// field then deselects), "selection" prints the selected text, nothing
// when no one selected anything since.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
// The selection's text once its owner answered, "" when it has none or
// does not answer within a few seconds.
void PrintSelection(Display* aDisplay)
{
  Window self = XCreateSimpleWindow(aDisplay, DefaultRootWindow(aDisplay), 0, 0, 1, 1, 0, 0, 0);
  Atom property = XInternAtom(aDisplay, "ZEMTRA_SELECTION", False);
  XConvertSelection(aDisplay, XA_PRIMARY, XA_STRING, property, self, CurrentTime);
  XFlush(aDisplay);
  for (int wait = 0; wait < 300; wait++) {
    XEvent event;
    if (!XCheckTypedWindowEvent(aDisplay, self, SelectionNotify, &event)) {
      struct timespec pause = {0, 10000000};
      nanosleep(&pause, nullptr);
      continue;
    }
    if (event.xselection.property == None)
      return;
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(aDisplay, self, property, 0, 1 << 16, True, AnyPropertyType, &type, &format, &count,
                           &after, &data) == Success && data) {
      fwrite(data, 1, count, stdout);
      XFree(data);
    }
    return;
  }
}
} // namespace

int main(int argc, char** argv)
{
  Display* display = XOpenDisplay(nullptr);
  bool clear = argc == 2 && strcmp(argv[1], "clear") == 0;
  if ((argc != 1 && !clear) || !display) {
    fprintf(stderr, "usage: selection [clear] (with DISPLAY set)\n");
    return 2;
  }
  if (clear)
    XSetSelectionOwner(display, XA_PRIMARY, None, CurrentTime);
  else
    PrintSelection(display);
  XCloseDisplay(display);
  return 0;
}
