// The description of the Motif separator line.
#ifndef WEXDESCRXMSEPARATOR_H
#define WEXDESCRXMSEPARATOR_H

#include "WexDescrXmPrimitive.h"

class WexDescrXmSeparator : public WexDescrXmPrimitive
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmSeparator();
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

private:
  int TheSeparatorType;
  int TheOrientation;
  int TheMargin;
};

ORK_DECLARE_HANDLE(WexDescrXmSeparator, WexDescrXmPrimitiveOrkHandle);

#endif
