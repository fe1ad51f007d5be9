// A pointer shape of the standard X cursor font set on one window.
#ifndef WEXPOINTERCURSOR_H
#define WEXPOINTERCURSOR_H

#include <X11/Xlib.h>

class WexPointerCursor
{
public:
  explicit WexPointerCursor(Display* aDisplay);
  ~WexPointerCursor();
  WexPointerCursor(const WexPointerCursor&) = delete;
  WexPointerCursor& operator=(const WexPointerCursor&) = delete;

  // A shape of the cursor font (150 is the watch) on the window, drawn red
  // on white; the cursor of the shape is made once and kept.
  void Set(Window aWindow, unsigned int aShape);
  // Back to the window's default pointer.
  void Reset(Window aWindow);
  // The number of a glyph name of the standard cursor font; an unknown name
  // is reported and gives 0, the X-shaped cursor.
  static unsigned int ShapeByName(const char* aName);

private:
  Display* TheDisplay;
  unsigned int TheShape;
  Cursor TheCursor;
};

#endif
