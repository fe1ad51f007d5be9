// A text shown at a position, in a font and size, optionally rotated.
#ifndef JUPTEXT_H
#define JUPTEXT_H

#include "JupFont.h"
#include "JupPoint.h"
#include "OrkDString.h"

class JupText : public JupGraphItem
{
public:
  JupText() = default;
  JupText(const JupPoint& aPosition, const OrkDString& aText);
  JupText(const JupText& aOther) = default;
  JupText& operator=(const JupText& aOther) = default;
  ~JupText() override;

  void Comment(JupDocument& aDocument) override;
  void Print(JupDocument& aDocument) override;

  void Set(const JupPoint& aPosition, const OrkDString& aText);
  void Set(int aRotation, const JupPoint& aPosition, const OrkDString& aText);
  void SetSize(int aSize) { TheSize = aSize; }
  void SetFont(const JupFont& aFont) { TheFont = aFont; }

private:
  JupPoint ThePosition;
  int TheRotation = 0;
  int TheSize = 12;
  OrkDString TheText; // already quoted for a PostScript string
  JupFont TheFont;
};

#endif
