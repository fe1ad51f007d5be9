#include "JupAsciiDoc.h"

#include "JupDocument.h"
#include "JupFont.h"
#include "JupPoint.h"

#include <algorithm>
#include <cmath>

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

void JupAsciiDoc::PrintLine(JupDocument& aDocument, const OrkDString& aLine)
{
  if (TheLineNumbers) {
    TheNumber++;
    SelectFont(aDocument, TheFontSize / 2);
    JupPoint(TheLeftMargin - NumberOffsetMm, TheY).Print(aDocument);
    aDocument.Printf(" moveto\n");
    aDocument.Printf("(%04d) show\n", TheNumber);
    SelectFont(aDocument, TheFontSize);
  }
  ShowLine(aDocument, aLine);
}

void JupAsciiDoc::ShowLine(JupDocument& aDocument, const OrkDString& aLine)
{
  OrkDString quoted(aLine);
  JupQuoteSpecials(quoted);
  JupPoint(TheLeftMargin, TheY).Print(aDocument);
  aDocument.Printf(" moveto\n");
  aDocument.Printf("(%s) show\n", static_cast<const char*>(quoted));
  TheY -= TheLineHeight;
}

void JupAsciiDoc::PrintPageHead(JupDocument& aDocument)
{
  TheY = aDocument.Height() - TheTopMargin;
  const OrkDString* header = TheHeads.HeaderOf(TheLine);
  if (!header)
    return;
  const char* start = *header;
  const char* stop = start + header->Length();
  while (start < stop) {
    const char* end = std::find(start, stop, '\n');
    OrkDString line;
    line.AppendBytes(start, static_cast<int>(end - start));
    ShowLine(aDocument, line);
    start = end + 1;
  }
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
  TheLineHeight = std::max(1, static_cast<int>(std::lround(LineHeightMm * TheFontSize / LargestFontSize)));
  TheY = aDocument.Height() - TheTopMargin;
  TheLine = 0;
  TheNumber = 0;
  GSave(aDocument);
  BeginPath(aDocument);
  if (!TheLineNumbers)
    SelectFont(aDocument, TheFontSize);
  aDocument.SetPageHead([this, &aDocument] { PrintPageHead(aDocument); });
  // A text ending in a newline has no further (empty) line after it; a
  // page breaks only for a line that follows, and before a header that
  // would not have a line of its run below it on a page already begun.
  const int top = TheY;
  const char* start = TheText;
  const char* stop = start + TheText.Length();
  for (; start < stop; TheLine++) {
    const char* end = std::find(start, stop, '\n');
    int heading = TheHeads.HeaderLinesAt(TheLine);
    if (TheY - heading * TheLineHeight <= TheBottomLimit && TheY < top)
      aDocument.NextPage();
    OrkDString line;
    line.AppendBytes(start, static_cast<int>(end - start));
    PrintLine(aDocument, line);
    start = end + 1;
  }
  aDocument.SetPageHead(nullptr);
  EndPath(aDocument);
  GRestore(aDocument);
}
