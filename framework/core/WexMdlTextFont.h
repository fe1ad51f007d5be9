// One entry of a font source: an alias under which descriptions name an X
// font.
#ifndef WEXMDLTEXTFONT_H
#define WEXMDLTEXTFONT_H

#include "WexModel.h"
#include "WexTextFont.h"

class QamLexStream;

class WexMdlTextFont : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;

  // Reads alias "=" "font name" ";".
  bool ReadSource(QamLexStream& aLexer);
  void GetAliasName(OrkDString& aOut) const { aOut = TheAliasName; }
  void GetFontName(OrkDString& aOut) const { aOut = TheFontName; }
  // A new font object loaded under the alias; false (and no object) when
  // the font cannot be loaded.
  bool LoadFont(WexTextFontWexHandle& aFont);

private:
  OrkDString TheFontName;
  OrkDString TheAliasName;
};

ORK_DECLARE_HANDLE(WexMdlTextFont, WexModelOrkHandle);

#endif
