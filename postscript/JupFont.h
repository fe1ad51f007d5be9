// Selects one of the standard PostScript fonts by number.
#ifndef JUPFONT_H
#define JUPFONT_H

#include "JupGraphItem.h"

class JupFont : public JupGraphItem
{
public:
  JupFont() = default;
  JupFont(const JupFont& aOther) = default;
  explicit JupFont(int aNumber) : TheNumber(aNumber) {}
  JupFont& operator=(const JupFont& aOther) = default;
  ~JupFont() override;

  void Comment(JupDocument& aDocument) override;
  // Writes only the findfont; a size with scalefont and then setfont must follow before the font
  // takes effect.
  void Print(JupDocument& aDocument) override;

  void SetFont(int aNumber) { TheNumber = aNumber; }
  const char* FontName() const;

private:
  // Kept unchecked; FontName settles numbers outside its table.
  int TheNumber = 0;
};

#endif
