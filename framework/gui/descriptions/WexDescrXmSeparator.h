// The description of the Motif separator line.
#ifndef WEXDESCRXMSEPARATOR_H
#define WEXDESCRXMSEPARATOR_H

#include "WexDescrFields.h"
#include "WexDescrXmPrimitive.h"

// Has no callbacks and no view data, so it does not override InitWidget.
class WexDescrXmSeparator : public WexDescrXmPrimitive
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmSeparator);

public:
  void Create(WexHandle& aParent, WexHandle& aOut) override;

private:
  int TheSeparatorType;
  // Motif's number: 1 vertical, 2 horizontal.
  int TheOrientation;
  int TheMargin;
};

ORK_DECLARE_HANDLE(WexDescrXmSeparator, WexDescrXmPrimitiveOrkHandle);

#endif
