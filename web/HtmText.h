// A piece of text: plain (0), a heading (1 to 6) or preformatted (7), with
// optional link, colour, size and emphasis.
#ifndef HTMTEXT_H
#define HTMTEXT_H

#include "HtmColor.h"
#include "HtmItem.h"
#include "OrkDString.h"

// Setters only store; nothing is encoded until Print, so callers pass raw text and must not escape
// it first.
class HtmText : public HtmItem
{
public:
  // Heading levels 1 to 6 have no names here; any value outside 1 to 7 prints as plain text.
  enum Style { Plain = 0, Preformatted = 7 };

  HtmText();
  explicit HtmText(const char* aText);
  explicit HtmText(const OrkDString& aText);
  ~HtmText() override;
  void Print(OrkDString& aOut) override;

  void SetText(const char* aText) { TheText = aText; }
  // An empty link means no anchor.
  void SetLink(const char* aLink) { TheLink = aLink; }
  void SetColor(const HtmColor& aColor);
  void SetStyle(int aStyle) { TheStyle = aStyle; }
  void SetSize(int aSize) { TheSize = aSize; }
  void SetBold(bool aBold) { TheBold = aBold; }
  void SetItalic(bool aItalic) { TheItalic = aItalic; }

private:
  // Not const, unlike its two companions, because printing the colour calls HtmItem's non-const
  // Print.
  void PrintOpening(OrkDString& aOut);
  void PrintText(OrkDString& aOut) const;
  void PrintClosing(OrkDString& aOut) const;
  bool IsHeading() const { return TheStyle >= 1 && TheStyle <= 6; }

  OrkDString TheText;
  OrkDString TheLink;
  HtmColor TheColor;
  bool TheColorFlag;
  int TheStyle;
  int TheSize;
  bool TheBold;
  bool TheItalic;
};

#endif
