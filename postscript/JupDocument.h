// A PostScript document built as text in memory. Positions and sizes are
// millimetres; they are converted to points when written.
#ifndef JUPDOCUMENT_H
#define JUPDOCUMENT_H

#include "OrkDString.h"

#include <functional>
#include <utility>

class JupGraphItem;

class JupDocument
{
public:
  // paperType 1 is A3, 2 is A4; orientation 2 is portrait, 1 landscape
  // (rotated page); any other orientation swaps the size without rotating.
  JupDocument(int aPaperType, int aOrientation, const char* aTitle, const char* aCreator);
  virtual ~JupDocument();

  virtual void Add(JupGraphItem& aItem);
  virtual void Add(const OrkDString& aText);
  virtual void Printf(const char* aFormat, ...) ORK_PRINTF(2, 3);
  // Every page break: ends the page and starts the next, which begins
  // with the page head when one is set.
  virtual void NextPage();
  // What each page after the first begins with: the header of a report's
  // columns. Kept until set again; an empty one writes nothing.
  void SetPageHead(std::function<void()> aHead) { ThePageHead = std::move(aHead); }

  void Finish(OrkDString& aOut);
  void SetComments(bool aComments) { TheComments = aComments; }
  void Scale(double aFactor);

  int XOffset() const { return TheXOffset; }
  int YOffset() const { return TheYOffset; }
  int Width() const { return TheWidth; }
  int Height() const { return TheHeight; }
  int PageCount() const { return ThePageCount; }

  static int MmToPoint(int aMm);
  static int PointToMm(int aPoints);

private:
  JupDocument(const JupDocument&) = delete;
  JupDocument& operator=(const JupDocument&) = delete;

  void WriteHeader(const char* aTitle, const char* aCreator);
  void NewPage();

  OrkDString TheText;
  bool TheComments = false;
  int TheOrientation;
  int ThePaperType;
  int TheXOffset = 0;
  int TheYOffset = 0;
  int TheWidth = 0;
  int TheHeight = 0;
  int ThePageCount = 0;
  std::function<void()> ThePageHead;
};

// Makes a text fit inside a PostScript string: parentheses and backslashes
// are escaped and tabs written as \t.
void JupQuoteSpecials(OrkDString& aText);

#endif
