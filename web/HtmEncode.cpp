/*
 * Replaces characters by named entities, in one pass over the text. Both functions read the source
 * and build a second string, so an entity just written is never encoded again. Encoding a text
 * twice does change it: "&lt;" becomes "&amp;lt;".
 */
#include "HtmEncode.h"

#include "OrkDString.h"

namespace {
struct Entity {
  unsigned char code;
  const char* name;
};

// The codes are single Latin-1 bytes. A byte with no entry, such as 234, is copied as it is and
// relies on the page's charset.
const Entity TheLatin1[] = {
  {161, "iexcl"},   {169, "copy"},    {192, "Agrave"},  {193, "Aacute"},  {194, "Acirc"},   {196, "Auml"},
  {197, "Aring"},   {198, "AElig"},   {200, "Egrave"},  {201, "Eacute"},  {204, "Igrave"},  {205, "Iacute"},
  {209, "Ntilde"},  {210, "Ograve"},  {211, "Oacute"},  {214, "Ouml"},    {216, "Oslash"},  {217, "Ugrave"},
  {218, "Uacute"},  {220, "Uuml"},    {221, "Yacute"},  {223, "szlig"},   {224, "agrave"},  {225, "aacute"},
  {228, "auml"},    {229, "aring"},   {230, "aelig"},   {232, "egrave"},  {233, "eacute"},  {236, "igrave"},
  {237, "iacute"},  {241, "ntilde"},  {242, "ograve"},  {243, "oacute"},  {246, "ouml"},    {248, "oslash"},
  {249, "ugrave"},  {250, "uacute"},  {252, "uuml"},
};

const char* MarkupEntity(char aChar)
{
  switch (aChar) {
  case '<':
    return "lt";
  case '>':
    return "gt";
  case '&':
    return "amp";
  default:
    return nullptr;
  }
}

const char* Latin1Entity(char aChar)
{
  // Where char is signed, byte 228 reads as -28 and would match no code without the cast.
  for (const Entity& entity : TheLatin1)
    if (static_cast<unsigned char>(aChar) == entity.code)
      return entity.name;
  return nullptr;
}

void AppendEntity(OrkDString& aOut, const char* aName)
{
  aOut += '&';
  aOut += aName;
  aOut += ';';
}
} // namespace

void HtmEncode(OrkDString& aText)
{
  OrkDString out;
  for (int i = 0; i < aText.Length(); i++) {
    char c = aText[i];
    const char* name = MarkupEntity(c);
    if (!name)
      name = Latin1Entity(c);
    // The first blank of a run stays ordinary, so that a line can still break there: three blanks
    // become " &nbsp;&nbsp;". The test looks at the source text, not at what was written.
    if (!name && c == ' ' && i > 0 && aText[i - 1] == ' ')
      name = "nbsp";
    if (name)
      AppendEntity(out, name);
    else
      out += c;
  }
  aText = out;
}

void HtmEscape(OrkDString& aText)
{
  OrkDString out;
  for (int i = 0; i < aText.Length(); i++) {
    char c = aText[i];
    // The single quote is left alone, so an attribute holding this text must stand in double
    // quotes.
    const char* name = c == '"' ? "quot" : MarkupEntity(c);
    if (name)
      AppendEntity(out, name);
    else
      out += c;
  }
  aText = out;
}
