#include "WexTextFormatter.h"

#include "WexProvider.h"

WEX_PROVIDER(WexTextFormatter)

WexTextFormatter::WexTextFormatter() : TheRightMargin(78), TheIndent(3) {}

void WexTextFormatter::SetRightMargin(int aMargin)
{
  OrkRequire(aMargin >= 0, "TheRightMargin >= 0");
  TheRightMargin = aMargin;
}

int WexTextFormatter::LineWidth() const
{
  int width = TheRightMargin - TheIndent;
  return width > 0 ? width : 1;
}

void WexTextFormatter::Format(OrkDString& aText)
{
  OrkDString in = aText;
  FormatInto(in, aText);
}

void WexTextFormatter::FormatInto(const OrkDString& aIn, OrkDString& aOut)
{
  aOut = "";
  const int w = LineWidth();
  const int n = aIn.Length();
  int i = 0;
  while (i < n) {
    // Scan at most w + 1 characters, up to the end or the first newline.
    int j = i;
    int lastBlank = -1;
    for (; j < n && j <= i + w && aIn[j] != '\n'; j++)
      if (aIn[j] == ' ' && j > i)
        lastBlank = j;
    int lineEnd = j;
    int next = j + 1;
    if (j < n && aIn[j] != '\n') {
      // The window ends inside the text: break at its last blank, or cut a
      // word longer than a line after w characters without losing one.
      lineEnd = lastBlank > i ? lastBlank : i + w;
      next = lastBlank > i ? lastBlank + 1 : lineEnd;
    }
    AddLine(aIn, aOut, i, lineEnd - i);
    for (i = next; i < n && aIn[i] == '\n'; i++)
      aOut += "\n";
  }
}

void WexTextFormatter::AddLine(const OrkDString& aIn, OrkDString& aOut, int aStart, int aLength)
{
  for (int k = 0; k < TheIndent; k++)
    aOut += ' ';
  aOut.AppendBytes(static_cast<const char*>(aIn) + aStart, aLength);
  aOut += "\n";
}
