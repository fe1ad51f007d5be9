// Word-wraps a text to a right margin, each line shifted by an indent.
#ifndef WEXTEXTFORMATTER_H
#define WEXTEXTFORMATTER_H

#include "WexObject.h"

#include "OrkDString.h"

class WexTextFormatter : public WexObject
{
public:
  WexTextFormatter();
  WEX_TYPE_NAMES(WexTextFormatter, WexObject)

  void SetRightMargin(int aMargin);
  void SetIndent(int aIndent) { TheIndent = aIndent; }
  void Format(OrkDString& aText);
  void FormatInto(const OrkDString& aIn, OrkDString& aOut);
  void AddLine(const OrkDString& aIn, OrkDString& aOut, int aStart, int aLength);

private:
  // Characters a line holds before its break blank: at least one, so that a
  // margin at or below the indent still makes progress.
  int LineWidth() const;

  int TheRightMargin;
  int TheIndent;
};

WEX_DECLARE_HANDLE(WexTextFormatter, WexHandle);

#endif
