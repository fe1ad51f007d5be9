// Watches the pointer for the program's busy sign, the watch of the cursor
// font: "busy_pointer SECONDS" prints "busy" and exits 0 as soon as the
// pointer shows it, or prints "idle" and exits 1 when it did not within the
// time. The pointer's image is read with the XFixes extension, as the X
// server shows it wherever the pointer is; the watch's own image (a theme
// may draw it, whatever its colours) is read first in a window of the
// tool's, under the pointer for a moment.
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {
const unsigned int TheWatch = 150;

void Pause(long aMilliseconds)
{
  struct timespec pause = {aMilliseconds / 1000, (aMilliseconds % 1000) * 1000000};
  nanosleep(&pause, nullptr);
}

// The pointer's image now: its size, then its pixels.
std::vector<unsigned long> PointerImage(Display* aDisplay)
{
  std::vector<unsigned long> pixels;
  if (XFixesCursorImage* image = XFixesGetCursorImage(aDisplay)) {
    pixels.push_back(image->width);
    pixels.push_back(image->height);
    pixels.insert(pixels.end(), image->pixels, image->pixels + image->width * image->height);
    XFree(image);
  }
  return pixels;
}

// The watch's image, shown in a window of the tool's for as long as it is
// read; the pointer goes back where it was.
std::vector<unsigned long> WatchImage(Display* aDisplay)
{
  Window root = DefaultRootWindow(aDisplay), child;
  int x, y, wx, wy;
  unsigned int mask;
  XQueryPointer(aDisplay, root, &root, &child, &x, &y, &wx, &wy, &mask);
  XSetWindowAttributes attributes;
  attributes.override_redirect = True;
  attributes.cursor = XCreateFontCursor(aDisplay, TheWatch);
  Window window = XCreateWindow(aDisplay, root, 0, 0, 40, 40, 0, CopyFromParent, InputOnly, CopyFromParent,
                                CWOverrideRedirect | CWCursor, &attributes);
  XMapRaised(aDisplay, window);
  XWarpPointer(aDisplay, None, window, 0, 0, 0, 0, 20, 20);
  XSync(aDisplay, False);
  std::vector<unsigned long> watch;
  for (int i = 0; i < 100 && (watch = PointerImage(aDisplay)).empty(); i++)
    Pause(10);
  Pause(50);
  watch = PointerImage(aDisplay);
  XDestroyWindow(aDisplay, window);
  XWarpPointer(aDisplay, None, root, 0, 0, 0, 0, x, y);
  XSync(aDisplay, False);
  return watch;
}
} // namespace

int main(int argc, char** argv)
{
  double seconds = argc > 1 ? atof(argv[1]) : 5;
  Display* display = XOpenDisplay(nullptr);
  int event, error;
  if (!display || !XFixesQueryExtension(display, &event, &error)) {
    fprintf(stderr, "busy_pointer: no display with the XFixes extension\n");
    return 2;
  }
  std::vector<unsigned long> watch = WatchImage(display);
  for (int poll = 0; poll < seconds * 200; poll++) {
    if (!watch.empty() && PointerImage(display) == watch) {
      puts("busy");
      return 0;
    }
    Pause(5);
  }
  puts("idle");
  return 1;
}
