// A font loaded under an alias, for the widgets of the graphical layer. The
// core has no display: loading a font needs the graphical layer, which
// supplies the X part of this class.
#ifndef WEXTEXTFONT_H
#define WEXTEXTFONT_H

#include "WexObject.h"

#include "OrkDString.h"

class WexTextFont : public WexObject
{
public:
  WEX_TYPE_NAMES(WexTextFont, WexObject)

  const char* Name() const { return TheAlias; }
  // Remembers the alias and loads the X font; false (logged) when the font
  // cannot be loaded, the alias stays set.
  bool Load(const OrkDString& aAlias, const char* aFontName);

private:
  OrkDString TheAlias;
};

WEX_DECLARE_HANDLE(WexTextFont, WexHandle);

#endif
