#ifndef ZEMTRAGUIWINDOWSNAMED_H
#define ZEMTRAGUIWINDOWSNAMED_H

#include <string>
#include <vector>

// The ids (decimal, as xdotool takes them) of the top-level windows of the
// display named exactly aName, framed by a window manager or not, from the
// bottom of the stack; only the mapped and viewable ones with aShownOnly.
std::vector<std::string> ZemtraGuiWindowsNamed(const std::string& aName, bool aShownOnly);

#endif
