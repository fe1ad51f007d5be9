// Sends a window the close request that a window manager sends
// (WM_DELETE_WINDOW under WM_PROTOCOLS), for tests that run without one.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
  Display* display = XOpenDisplay(nullptr);
  if (argc != 2 || !display) {
    fprintf(stderr, "usage: wm_close <window id> (with DISPLAY set)\n");
    return 2;
  }
  Window window = strtoul(argv[1], nullptr, 0);
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XCloseDisplay(display);
  return 0;
}
