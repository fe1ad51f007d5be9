#include "WexTextFont.h"

#include "WexMonitor.h"
#include "WexProvider.h"

WEX_PROVIDER(WexTextFont)

bool WexTextFont::Load(const OrkDString& aAlias, const char* aFontName)
{
  TheAlias = aAlias;
  // Without a display connection no X font can be loaded.
  WexError("Cannot load font: %s", aFontName);
  return false;
}
