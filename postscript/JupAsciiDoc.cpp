#include "JupAsciiDoc.h"

#include "JupDocument.h"
#include "JupFont.h"
#include "JupPoint.h"

#include <cstring>

namespace {
const int LineHeightMm = 5;
const int NumberOffsetMm = 6;
const int FixedFont = 9;
} // namespace

JupAsciiDoc::~JupAsciiDoc() = default;

void JupAsciiDoc::Comment(JupDocument& aDocument)
{
  AddComment(aDocument, "");
  AddComment(aDocument, "Adding an ascii document with fixed font...");
  AddComment(aDocument, "");
}

void JupAsciiDoc::SelectFont(JupDocument& aDocument, int aSize)
{
  JupFont font(FixedFont);
  aDocument.Add(font);
  aDocument.Printf("%d scalefont\n", aSize);
  aDocument.Printf("setfont\n");
  PrintContext(aDocument);
}

void JupAsciiDoc::PrintLine(JupDocument& aDocument, const OrkDString& aLine, int aY, int& aNumber)
{
  if (TheLineNumbers) {
    aNumber++;
    SelectFont(aDocument, TheFontSize / 2);
    JupPoint(TheLeftMargin - NumberOffsetMm, aY).Print(aDocument);
    aDocument.Printf(" moveto\n");
    aDocument.Printf("(%04d) show\n", aNumber);
    SelectFont(aDocument, TheFontSize);
  }
  OrkDString quoted(aLine);
  JupQuoteSpecials(quoted);
  JupPoint(TheLeftMargin, aY).Print(aDocument);
  aDocument.Printf(" moveto\n");
  aDocument.Printf("(%s) show\n", static_cast<const char*>(quoted));
}

void JupAsciiDoc::Print(JupDocument& aDocument)
{
  int y = aDocument.Height() - TheTopMargin;
  int number = 0;
  GSave(aDocument);
  BeginPath(aDocument);
  if (!TheLineNumbers)
    SelectFont(aDocument, TheFontSize);
  // A text ending in a newline has no further (empty) line after it.
  const char* start = TheText;
  const char* stop = start + TheText.Length();
  while (start < stop) {
    const char* end = strchr(start, '\n');
    if (!end)
      end = stop;
    OrkDString line;
    line.AppendBytes(start, static_cast<int>(end - start));
    PrintLine(aDocument, line, y, number);
    y -= LineHeightMm;
    if (y <= TheBottomLimit) {
      aDocument.NextPage();
      y = aDocument.Height() - TheTopMargin;
    }
    start = end + 1;
  }
  EndPath(aDocument);
  GRestore(aDocument);
}
