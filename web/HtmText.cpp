/*
 * Wraps a text in the tags its settings ask for. Print writes the opening tags, the encoded text
 * and then the closing tags, and both tag methods test the same settings, so a new tag must be
 * added to both.
 */
#include "HtmText.h"

#include "HtmEncode.h"

HtmText::HtmText() : TheColorFlag(false), TheStyle(Plain), TheSize(0), TheBold(false), TheItalic(false) {}

HtmText::HtmText(const char* aText) : HtmText()
{
  TheText = aText;
}

HtmText::HtmText(const OrkDString& aText) : HtmText()
{
  TheText = aText;
}

HtmText::~HtmText() {}

void HtmText::SetColor(const HtmColor& aColor)
{
  // The flag is needed because an unset colour is black too and could not be told from a chosen
  // one.
  TheColor = aColor;
  TheColorFlag = true;
}

void HtmText::Print(OrkDString& aOut)
{
  // PRE is shown in a fixed-width font by itself, so it needs no TT.
  if (TheStyle != Preformatted)
    aOut += "<TT>";
  PrintOpening(aOut);
  PrintText(aOut);
  PrintClosing(aOut);
  if (TheStyle != Preformatted)
    aOut += "</TT>\n";
}

void HtmText::PrintOpening(OrkDString& aOut)
{
  OrkDString part;
  if (!TheLink.IsEmpty()) {
    part = TheLink;
    HtmEscape(part);
    aOut += "<A HREF=\"";
    aOut += part;
    aOut += "\">";
  }
  if (TheBold)
    aOut += "<B>";
  if (TheItalic)
    aOut += "<I>";
  if (TheSize != 0) {
    // The sign makes the size relative to the base font: 2 prints "+2" and -2 prints "-2".
    part.Format("<FONT SIZE=%+d>", TheSize);
    aOut += part;
  }
  if (TheColorFlag) {
    aOut += " <FONT COLOR=";
    TheColor.Print(aOut);
    aOut += ">";
  }
  if (IsHeading()) {
    part.Format("<H%d>", TheStyle);
    aOut += part;
  } else if (TheStyle == Preformatted) {
    aOut += " <PRE>";
  }
}

// Preformatted text keeps its blanks and newlines; only what would be
// markup is escaped.
void HtmText::PrintText(OrkDString& aOut) const
{
  OrkDString text = TheText;
  if (TheStyle == Preformatted) {
    HtmEscape(text);
    aOut += text;
    return;
  }
  HtmEncode(text);
  // Must follow the encoding, which would otherwise turn the inserted "<BR>" into "&lt;BR&gt;".
  text.Replace("\n", "<BR>\n");
  aOut += text;
}

void HtmText::PrintClosing(OrkDString& aOut) const
{
  OrkDString part;
  // Closes in the reverse order of PrintOpening, so that the tags nest properly.
  if (IsHeading()) {
    part.Format("</H%d>", TheStyle);
    aOut += part;
  } else if (TheStyle == Preformatted) {
    aOut += "</PRE>";
  }
  if (TheColorFlag)
    aOut += "</FONT>";
  if (TheSize != 0)
    aOut += "</FONT>";
  if (TheItalic)
    aOut += "</I>";
  if (TheBold)
    aOut += "</B>";
  if (!TheLink.IsEmpty())
    aOut += "</A>";
}
