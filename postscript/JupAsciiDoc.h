// A plain text printed line by line in a fixed-width font, continuing on
// new pages as the bottom limit is reached. The font is 12 points, or
// smaller where the widest line would not fit between the margins (the
// right one as wide as the left), so that no line is cut at the paper's
// edge; the lines come closer with it.
#ifndef JUPASCIIDOC_H
#define JUPASCIIDOC_H

#include "JupGraphItem.h"
#include "OrkDString.h"

class JupAsciiDoc : public JupGraphItem
{
public:
  JupAsciiDoc() = default;
  ~JupAsciiDoc() override;

  void Comment(JupDocument& aDocument) override;
  void Print(JupDocument& aDocument) override;

  void Add(const char* aText) { TheText += aText; }
  void Add(const OrkDString& aText) { TheText += aText; }
  void SetLineNumbers() { TheLineNumbers = true; }
  void SetLeftMargin(int aMm) { TheLeftMargin = aMm; }
  void SetTopMargin(int aMm) { TheTopMargin = aMm; }
  void SetBottomMargin(int aMm) { TheBottomLimit = aMm; }

private:
  void SelectFont(JupDocument& aDocument, double aSize);
  void PrintLine(JupDocument& aDocument, const OrkDString& aLine, int aY, int& aNumber);
  // The size at which the widest line fits the page's width.
  double FittedFontSize(const JupDocument& aDocument) const;

  OrkDString TheText;
  double TheFontSize = 12;
  int TheTopMargin = 35;
  int TheLeftMargin = 10;
  int TheBottomLimit = 20;
  bool TheLineNumbers = false;
};

#endif
