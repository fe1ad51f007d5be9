#include "WexPointerCursor.h"

WexPointerCursor::WexPointerCursor(Display* aDisplay, Window aWindow)
  : TheDisplay(aDisplay), TheWindow(aWindow), TheShape(0), TheCursor(None)
{
}

WexPointerCursor::~WexPointerCursor()
{
  if (TheCursor != None)
    XFreeCursor(TheDisplay, TheCursor);
}

void WexPointerCursor::Set(unsigned int aShape)
{
  if (!TheDisplay || !TheWindow)
    return;
  if (TheCursor == None || TheShape != aShape) {
    if (TheCursor != None)
      XFreeCursor(TheDisplay, TheCursor);
    TheCursor = XCreateFontCursor(TheDisplay, aShape);
    TheShape = aShape;
  }
  XDefineCursor(TheDisplay, TheWindow, TheCursor);
  XFlush(TheDisplay);
}

void WexPointerCursor::Reset()
{
  if (!TheDisplay || !TheWindow)
    return;
  XUndefineCursor(TheDisplay, TheWindow);
  XFlush(TheDisplay);
}
