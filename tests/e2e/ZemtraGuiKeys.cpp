#include "ZemtraGuiKeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>

namespace {
// X names the characters of ISO-8859-1 by their code, the others by their
// code point above 0x1000000.
KeySym SymbolOf(unsigned long aCodePoint)
{
  return aCodePoint < 0x100 ? aCodePoint : 0x1000000 | aCodePoint;
}

// A key with no symbol at all, from the top of the range, where the
// keyboard map leaves the most spare.
unsigned int SpareKey(Display* aDisplay)
{
  int low, high, perKey;
  XDisplayKeycodes(aDisplay, &low, &high);
  KeySym* map = XGetKeyboardMapping(aDisplay, low, high - low + 1, &perKey);
  unsigned int spare = 0;
  for (int key = high; map && key >= low && spare == 0; key--) {
    bool empty = true;
    for (int i = 0; i < perKey; i++)
      empty = empty && map[(key - low) * perKey + i] == NoSymbol;
    if (empty)
      spare = key;
  }
  if (map)
    XFree(map);
  return spare;
}
} // namespace

unsigned int ZemtraGuiKeyFor(unsigned long aCodePoint)
{
  Display* display = XOpenDisplay(nullptr);
  if (!display)
    return 0;
  KeySym symbol = SymbolOf(aCodePoint);
  unsigned int key = XKeysymToKeycode(display, symbol);
  if (key == 0 || XkbKeycodeToKeysym(display, key, 0, 0) != symbol) {
    key = SpareKey(display);
    KeySym both[2] = {symbol, symbol};
    if (key != 0)
      XChangeKeyboardMapping(display, key, 2, both, 1);
  }
  XSync(display, False);
  XCloseDisplay(display);
  return key;
}
