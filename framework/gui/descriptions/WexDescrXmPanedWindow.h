// The descriptions of the Motif paned window (children stacked with sashes
// between them) and the scrolled window (a child larger than its view).
// Their own resources come before the manager's.
#ifndef WEXDESCRXMPANEDWINDOW_H
#define WEXDESCRXMPANEDWINDOW_H

#include "WexDescrFields.h"
#include "WexDescrXmManager.h"

class WexDescrXmPanedWindow : public WexDescrXmManager
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmPanedWindow);

public:
  void Create(WexHandle& aParent, WexHandle& aOut) override;

private:
  int TheMarginHeight;
  int TheMarginWidth;
  bool TheRefigureMode;
  int TheSashHeight;
  int TheSashIndent;
  int TheSashShadowThickness;
  int TheSashWidth;
  bool TheSeparatorOn;
  int TheSpacing;
};

ORK_DECLARE_HANDLE(WexDescrXmPanedWindow, WexDescrXmManagerOrkHandle);

class WexDescrXmScrolledWindow : public WexDescrXmManager
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmScrolledWindow);

public:
  void Create(WexHandle& aParent, WexHandle& aOut) override;

private:
  int TheScrollBarDisplayPolicy;
  int TheScrollBarPlacement;
  int TheScrollingPolicy;
  int TheVisualPolicy;
};

ORK_DECLARE_HANDLE(WexDescrXmScrolledWindow, WexDescrXmManagerOrkHandle);

#endif
