/*
 * Lays the children out as cells, starting a new row whenever the column count is reached.
 */
#include "HtmTable.h"

#include "OrkDString.h"

// At least one column, since Print divides by this number.
HtmTable::HtmTable(int aColumns) : TheColumns(aColumns < 1 ? 1 : aColumns), TheBorder(1), TheFreeWidth(true) {}

HtmTable::~HtmTable() {}

void HtmTable::Print(OrkDString& aOut)
{
  OrkDString part;
  aOut += "<TABLE";
  if (TheBorder == 1)
    aOut += " BORDER";
  else if (TheBorder > 1) {
    part.Format(" BORDER=%d", TheBorder);
    aOut += part;
  }
  if (!TheFreeWidth) {
    part.Format(" COLS=%d WIDTH=\"100%%\"", TheColumns);
    aOut += part;
  }
  aOut += " NOSAVE>\n";
  for (int i = 0; i < Count(); i++) {
    // With 3 columns, children 0 and 3 open a row and 2 and 5 close one. A short last row gets no
    // end tag, which HTML allows.
    if (i % TheColumns == 0)
      aOut += "<TR>\n";
    aOut += "<TD>";
    Child(i)->Print(aOut);
    aOut += "</TD>\n";
    if ((i + 1) % TheColumns == 0)
      aOut += "</TR>\n";
  }
  aOut += "</TABLE>";
}
