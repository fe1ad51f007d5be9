// The description of the Motif row-column: a work area, a menu bar or an
// option menu that lines its children up in rows or columns.
#ifndef WEXDESCRXMROWCOLUMN_H
#define WEXDESCRXMROWCOLUMN_H

#include "WexDescrFields.h"
#include "WexDescrXmManager.h"

class WexDescrXmRowColumn : public WexDescrXmManager
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmRowColumn);

public:
  void Create(WexHandle& aParent, WexHandle& aOut) override;

private:
  int TheOrientation;
  int TheType;
  int ThePacking;
  int TheNumColumns;
  bool TheRadioAlwaysOne;
  bool TheRadioBehavior;
};

ORK_DECLARE_HANDLE(WexDescrXmRowColumn, WexDescrXmManagerOrkHandle);

#endif
