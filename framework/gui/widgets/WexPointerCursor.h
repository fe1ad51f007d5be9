// A pointer shape of the standard X cursor font set on one window.
#ifndef WEXPOINTERCURSOR_H
#define WEXPOINTERCURSOR_H

#include <X11/Xlib.h>

class WexPointerCursor
{
public:
  WexPointerCursor(Display* aDisplay, Window aWindow);
  ~WexPointerCursor();
  WexPointerCursor(const WexPointerCursor&) = delete;
  WexPointerCursor& operator=(const WexPointerCursor&) = delete;

  // A shape of the cursor font (150 is the watch); the cursor of each
  // shape is made once and kept.
  void Set(unsigned int aShape);
  // Back to the window's default pointer.
  void Reset();

private:
  Display* TheDisplay;
  Window TheWindow;
  unsigned int TheShape;
  Cursor TheCursor;
};

#endif
