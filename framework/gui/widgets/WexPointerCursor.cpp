/*
 * Puts a red and white font cursor on a window and takes it off again. The object holds at most
 * one X cursor, that of the last shape set: Set makes a new one only when the shape changes, Reset
 * detaches it from the window but keeps it for the next Set, and the destructor frees it.
 * ShapeByName turns a glyph name into the number Set expects.
 */
#include "WexPointerCursor.h"

#include "WexMonitor.h"

#include <cstring>

namespace {
// The glyph names of the standard X cursor font, in order: the glyph of
// the name at index i is number 2 * i.
const char* const ShapeNames[] = {
  "X_cursor", "arrow", "based_arrow_down", "based_arrow_up", "boat", "bogosity", "bottom_left_corner",
  "bottom_right_corner", "bottom_side", "bottom_tee", "box_spiral", "center_ptr", "circle", "clock",
  "coffee_mug", "cross", "cross_reverse", "crosshair", "diamond_cross", "dot", "dotbox",
  "double_arrow", "draft_large", "draft_small", "draped_box", "exchange", "fleur", "gobbler", "gumby",
  "hand1", "hand2", "heart", "icon", "iron_cross", "left_ptr", "left_side", "left_tee", "leftbutton",
  "ll_angle", "lr_angle", "man", "middlebutton", "mouse", "pencil", "pirate", "plus",
  "question_arrow", "right_ptr", "right_side", "right_tee", "rightbutton", "rtl_logo", "sailboat",
  "sb_down_arrow", "sb_h_double_arrow", "sb_left_arrow", "sb_right_arrow", "sb_up_arrow",
  "sb_v_double_arrow", "shuttle", "sizing", "spider", "spraycan", "star", "target", "tcross",
  "top_left_arrow", "top_left_corner", "top_right_corner", "top_side", "top_tee", "trek", "ul_angle",
  "umbrella", "ur_angle", "watch", "xterm"
};
} // namespace

WexPointerCursor::WexPointerCursor(Display* aDisplay) : TheDisplay(aDisplay), TheShape(0), TheCursor(None)
{
}

// Frees the cursor through the display, which must therefore still be open when the object goes.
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
    // The old cursor may still be shown by a window; the X server keeps it until no window uses
    // it.
    if (TheCursor != None)
      XFreeCursor(TheDisplay, TheCursor);
    TheCursor = XCreateFontCursor(TheDisplay, aShape);
    TheShape = aShape;
    Colormap colormap = DefaultColormap(TheDisplay, DefaultScreen(TheDisplay));
    XColor red, white, exact;
    // Takes the colours the screen can really show, not the exact ones. If either name is unknown,
    // the cursor keeps its default black and white.
    if (XLookupColor(TheDisplay, colormap, "Red", &exact, &red) &&
        XLookupColor(TheDisplay, colormap, "White", &exact, &white))
      XRecolorCursor(TheDisplay, TheCursor, &red, &white);
  }
  // Done even when the shape is unchanged, since the window may be another one than last time.
  XDefineCursor(TheDisplay, aWindow, TheCursor);
  // Sent at once, so that the pointer changes even if the program now works for long without
  // reading events.
  XFlush(TheDisplay);
}

void WexPointerCursor::Reset(Window aWindow)
{
  if (!TheDisplay || !aWindow || TheCursor == None)
    return;
  XUndefineCursor(TheDisplay, aWindow);
  XFlush(TheDisplay);
}

unsigned int WexPointerCursor::ShapeByName(const char* aName)
{
  // Each shape in the font is followed by its mask, hence the even numbers: "arrow" at index 1
  // gives 2, "watch" at index 75 gives 150. The comparison is case-sensitive.
  for (unsigned int i = 0; i < sizeof ShapeNames / sizeof ShapeNames[0]; i++)
    if (strcmp(ShapeNames[i], aName) == 0)
      return 2 * i;
  WexError("Cursor shape %s not found.", aName);
  return 0;
}
