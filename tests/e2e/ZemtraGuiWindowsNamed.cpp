// The top-level windows of the test's display by their exact name, read
// in the test's own process: a search through xdotool cost two processes
// and the X server a keyboard map at every poll of a wait for a window.
#include "ZemtraGuiWindowsNamed.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {
// A window that goes while it is read is no error of the test's.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// The name as a window manager shows it: _NET_WM_NAME, else WM_NAME.
std::string NameOf(Display* aDisplay, Window aWindow)
{
  std::string name;
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* value = nullptr;
  Atom netName = XInternAtom(aDisplay, "_NET_WM_NAME", False);
  if (XGetWindowProperty(aDisplay, aWindow, netName, 0, 1024, False, XInternAtom(aDisplay, "UTF8_STRING", False),
                         &type, &format, &count, &after, &value) == Success && value && count > 0)
    name.assign(reinterpret_cast<char*>(value), count);
  if (value)
    XFree(value);
  XTextProperty text;
  if (name.empty() && XGetWMName(aDisplay, aWindow, &text) && text.value) {
    name.assign(reinterpret_cast<char*>(text.value), text.nitems);
    XFree(text.value);
  }
  return name;
}

std::vector<Window> ChildrenOf(Display* aDisplay, Window aWindow)
{
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  std::vector<Window> list;
  if (XQueryTree(aDisplay, aWindow, &root, &parent, &children, &count) && children) {
    list.assign(children, children + count);
    XFree(children);
  }
  return list;
}

bool IsShown(Display* aDisplay, Window aWindow)
{
  XWindowAttributes attributes;
  return XGetWindowAttributes(aDisplay, aWindow, &attributes) && attributes.map_state == IsViewable;
}
} // namespace

std::vector<std::string> ZemtraGuiWindowsNamed(const std::string& aName, bool aShownOnly)
{
  std::vector<std::string> ids;
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return ids;
  XErrorHandler before = XSetErrorHandler(IgnoreError);
  // The root's children, then theirs: a window manager's frames hold the
  // windows one level down. In the order xdotool's search gives them.
  std::vector<Window> top = ChildrenOf(display, DefaultRootWindow(display)), levels = top;
  for (Window frame : top)
    for (Window child : ChildrenOf(display, frame))
      levels.push_back(child);
  for (Window window : levels)
    if (NameOf(display, window) == aName && (!aShownOnly || IsShown(display, window)))
      ids.push_back(std::to_string(window));
  XSync(display, False);
  XSetErrorHandler(before);
  XCloseDisplay(display);
  return ids;
}
