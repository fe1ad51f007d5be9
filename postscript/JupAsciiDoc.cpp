#include "JupAsciiDoc.h"

#include "JupDocument.h"
#include "JupFont.h"
#include "JupPoint.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
// At the largest font size; smaller sizes get closer lines.
const double LargestFontSize = 12;
const int LineHeightMm = 5;
const int NumberOffsetMm = 6;
const int FixedFont = 9;
// Every character of Courier is this part of the font size wide.
const double CourierAdvance = 0.6;
const int TabWidth = 8;

// The columns of the text's widest line, a tab reaching the next multiple
// of eight.
int WidestLine(const OrkDString& aText)
{
  int widest = 0, column = 0;
  for (const char* c = aText; *c; c++) {
    if (*c == '\n')
      column = 0;
    else
      column = *c == '\t' ? (column / TabWidth + 1) * TabWidth : column + 1;
    widest = std::max(widest, column);
  }
  return widest;
}
} // namespace

JupAsciiDoc::~JupAsciiDoc() = default;

void JupAsciiDoc::Comment(JupDocument& aDocument)
{
  AddComment(aDocument, "");
  AddComment(aDocument, "Adding an ascii document with fixed font...");
  AddComment(aDocument, "");
}

void JupAsciiDoc::SelectFont(JupDocument& aDocument, double aSize)
{
  JupFont font(FixedFont);
  aDocument.Add(font);
  aDocument.Printf("%g scalefont\n", aSize);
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

// Cut down to a tenth of a point, so that the widest line stays inside.
double JupAsciiDoc::FittedFontSize(const JupDocument& aDocument) const
{
  int widest = WidestLine(TheText);
  double points = (aDocument.Width() - 2 * TheLeftMargin) / 25.4 * 72;
  if (widest == 0 || widest * CourierAdvance * LargestFontSize <= points)
    return LargestFontSize;
  return std::max(0.1, std::floor(points / (widest * CourierAdvance) * 10) / 10);
}

void JupAsciiDoc::Print(JupDocument& aDocument)
{
  TheFontSize = FittedFontSize(aDocument);
  int lineHeight = std::max(1, static_cast<int>(std::lround(LineHeightMm * TheFontSize / LargestFontSize)));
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
    y -= lineHeight;
    if (y <= TheBottomLimit) {
      aDocument.NextPage();
      y = aDocument.Height() - TheTopMargin;
    }
    start = end + 1;
  }
  EndPath(aDocument);
  GRestore(aDocument);
}
