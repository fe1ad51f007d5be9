// Keeps Motif's cache of Xft drawing contexts as long as the windows shown.
// Motif makes one such context the first time it draws a text into a window
// (a label, a button, a text field) and keeps it, by its window, until the
// program ends: nothing in the toolkit takes it out when the window goes, so
// every window opened and closed would leave its contexts behind, and every
// later text drawn would search through all of them. A widget destroyed
// takes the contexts of its windows, and of the windows of the widgets and
// popups below it, out of the cache while those windows still exist.
#ifndef WEXTEXTDRAWCACHE_H
#define WEXTEXTDRAWCACHE_H

#include <X11/Intrinsic.h>

class WexTextDrawCache
{
public:
  // Once per display, through the display's destroy hook: it sees every
  // widget destroyed, by the framework or by the toolkit itself.
  static void Install(Display* aDisplay);
};

#endif
