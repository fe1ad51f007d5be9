/*
 * Reads a font entry of the form alias = "font"; from a lexer and loads that font under its alias
 * on request.
 */
#include "WexMdlTextFont.h"

#include "WexTokenDefs.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_STORED_CLASS(WexMdlTextFont, WexModel);

void WexMdlTextFont::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexMdlTextFont");
  WexModel::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheFontName", TheFontName);
  aDevice.Attribute("TheAliasName", TheAliasName);
  aDevice.EndClass();
}

bool WexMdlTextFont::ReadSource(QamLexStream& aLexer)
{
  // The lexer must already stand on the alias, since this method does not advance to it.
  if (!aLexer.IsOk() || !aLexer.IsToken())
    return false;
  aLexer.Check(TokIdent);
  aLexer.GetText(TheAliasName);
  aLexer.Next(TokEqual);
  aLexer.Next();
  if (!WexIsTokenOf(aLexer, TokDQString))
    return false;
  bool result = aLexer.IsOk();
  if (result)
    aLexer.GetText(TheFontName);
  Update();
  // A missing ";" is the lexer's syntax error; the entry itself was read.
  aLexer.Next(TokEOA);
  return result;
}

bool WexMdlTextFont::LoadFont(WexTextFontWexHandle& aFont)
{
  aFont.Create();
  if (aFont->Load(TheAliasName, TheFontName))
    return true;
  // Leaves the caller with a null handle, not with a font object whose loading failed.
  aFont.Delete();
  return false;
}
