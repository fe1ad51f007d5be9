// A plain text printed line by line in a fixed-width font, continuing on
// new pages as the bottom limit is reached.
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
  void SelectFont(JupDocument& aDocument, int aSize);
  void PrintLine(JupDocument& aDocument, const OrkDString& aLine, int aY, int& aNumber);

  OrkDString TheText;
  int TheFontSize = 12;
  int TheTopMargin = 35;
  int TheLeftMargin = 10;
  int TheBottomLimit = 20;
  bool TheLineNumbers = false;
};

#endif
