/*
 * Loads fonts through an installed loader function; without one, each load fails.
 */
#include "WexTextFont.h"

#include "WexMonitor.h"
#include "WexProvider.h"

WEX_PROVIDER(WexTextFont)

namespace {
WexFontLoader TheLoader = nullptr;
} // namespace

void WexSetFontLoader(WexFontLoader aLoader)
{
  TheLoader = aLoader;
}

bool WexTextFont::Load(const OrkDString& aAlias, const char* aFontName)
{
  TheAlias = aAlias;
  // A failed load also replaces an earlier font list with null.
  TheFontList = TheLoader ? TheLoader(aFontName) : nullptr;
  if (!TheFontList)
    WexError("Cannot load font: %s", aFontName);
  return TheFontList != nullptr;
}
