#include "WexPointerCursor.h"

WexPointerCursor::WexPointerCursor(Display* aDisplay) : TheDisplay(aDisplay), TheShape(0), TheCursor(None)
{
}

WexPointerCursor::~WexPointerCursor()
{
  if (TheCursor != None)
    XFreeCursor(TheDisplay, TheCursor);
}

void WexPointerCursor::Set(Window aWindow, unsigned int aShape)
{
  if (!TheDisplay || !aWindow)
    return;
  if (TheCursor == None || TheShape != aShape) {
    if (TheCursor != None)
      XFreeCursor(TheDisplay, TheCursor);
    TheCursor = XCreateFontCursor(TheDisplay, aShape);
    TheShape = aShape;
    Colormap colormap = DefaultColormap(TheDisplay, DefaultScreen(TheDisplay));
    XColor red, white, exact;
    if (XLookupColor(TheDisplay, colormap, "Red", &exact, &red) &&
        XLookupColor(TheDisplay, colormap, "White", &exact, &white))
      XRecolorCursor(TheDisplay, TheCursor, &red, &white);
  }
  XDefineCursor(TheDisplay, aWindow, TheCursor);
  XFlush(TheDisplay);
}

void WexPointerCursor::Reset(Window aWindow)
{
  if (!TheDisplay || !aWindow || TheCursor == None)
    return;
  XUndefineCursor(TheDisplay, aWindow);
  XFlush(TheDisplay);
}
