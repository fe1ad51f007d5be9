// A plain text printed line by line in a fixed-width font, continuing on
// new pages as the bottom limit is reached. The font is 12 points, or
// smaller where the widest line would not fit between the margins (the
// right one as wide as the left), so that no line is cut at the paper's
// edge; the lines come closer with it. A page that continues a run of
// columns begins with their header again (JupPageHeads).
#ifndef JUPASCIIDOC_H
#define JUPASCIIDOC_H

#include "JupGraphItem.h"
#include "JupPageHeads.h"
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
  void SetPageHeads(const JupPageHeads& aHeads) { TheHeads = aHeads; }

private:
  void SelectFont(JupDocument& aDocument, double aSize);
  // A line of the text, numbered when asked, at TheY; then TheY moves down.
  void PrintLine(JupDocument& aDocument, const OrkDString& aLine);
  void ShowLine(JupDocument& aDocument, const OrkDString& aLine);
  // The top of a new page: the header of the run of columns that the
  // next line (TheLine) continues, unnumbered.
  void PrintPageHead(JupDocument& aDocument);
  // The size at which the widest line fits the page's width.
  double FittedFontSize(const JupDocument& aDocument) const;

  OrkDString TheText;
  double TheFontSize = 12;
  int TheTopMargin = 35;
  int TheLeftMargin = 10;
  int TheBottomLimit = 20;
  bool TheLineNumbers = false;
  JupPageHeads TheHeads;
  // While printing: the line (from 0), its number and the pen's height.
  int TheLine = 0;
  int TheNumber = 0;
  int TheY = 0;
  int TheLineHeight = 0;
};

#endif
