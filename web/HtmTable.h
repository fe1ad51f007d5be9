// A table filled row by row: every child is one cell.
#ifndef HTMTABLE_H
#define HTMTABLE_H

#include "HtmComposite.h"

class HtmTable : public HtmComposite
{
public:
  explicit HtmTable(int aColumns);
  ~HtmTable() override;
  void Print(OrkDString& aOut) override;

  void SetBorder(int aBorder) { TheBorder = aBorder; }
  void SetFreeWidth(bool aFree) { TheFreeWidth = aFree; }

private:
  int TheColumns;
  int TheBorder;
  bool TheFreeWidth;
};

#endif
