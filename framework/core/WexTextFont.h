// A font loaded under an alias, for the widgets of the graphical layer. The
// core has no display: loading a font needs the graphical layer, which
// supplies the X part of this class.
#ifndef WEXTEXTFONT_H
#define WEXTEXTFONT_H

#include "WexObject.h"

#include "OrkDString.h"

// Loads the X font of that name on the display as a Motif font list; null
// when it cannot. The graphical layer installs it.
typedef void* (*WexFontLoader)(const char* aFontName);
void WexSetFontLoader(WexFontLoader aLoader);

class WexTextFont : public WexObject
{
public:
  WEX_TYPE_NAMES(WexTextFont, WexObject)

  const char* Name() const { return TheAlias; }
  void GetName(OrkDString& aOut) const { aOut = TheAlias; }
  // Remembers the alias and loads the X font; false (logged) when the font
  // cannot be loaded, the alias stays set.
  bool Load(const OrkDString& aAlias, const char* aFontName);
  // The Motif font list; fonts stay loaded for the rest of the run.
  void* FontList() const { return TheFontList; }

private:
  OrkDString TheAlias;
  void* TheFontList = nullptr;
};

WEX_DECLARE_HANDLE(WexTextFont, WexHandle);

#endif
