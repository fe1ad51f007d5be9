// The description of the Motif row-column: a work area, a menu bar or an
// option menu that lines its children up in rows or columns.
#ifndef WEXDESCRXMROWCOLUMN_H
#define WEXDESCRXMROWCOLUMN_H

#include "WexDescrXmManager.h"

class WexDescrXmRowColumn : public WexDescrXmManager
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmRowColumn();
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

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
