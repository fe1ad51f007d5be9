// Loads the X fonts of the framework's font models on the tool manager's
// display as Motif font lists; installed during static initialisation.
#include "WexTextFont.h"
#include "WexToolHost.h"

#include <Xm/Xm.h>

namespace {
void* LoadXFont(const char* aFontName)
{
  Display* display = WexTools() ? WexTools()->GetDisplay() : nullptr;
  XFontStruct* font = display ? XLoadQueryFont(display, aFontName) : nullptr;
  if (!font)
    return nullptr;
  return XmFontListCreate(font, const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
}

struct RegisterLoader {
  RegisterLoader() { WexSetFontLoader(LoadXFont); }
} TheLoaderRegistration;
} // namespace
