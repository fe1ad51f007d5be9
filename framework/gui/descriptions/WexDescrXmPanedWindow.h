// The descriptions of the Motif paned window (children stacked with sashes
// between them) and the scrolled window (a child larger than its view).
// Their own resources come before the manager's.
#ifndef WEXDESCRXMPANEDWINDOW_H
#define WEXDESCRXMPANEDWINDOW_H

#include "WexDescrXmManager.h"

class WexDescrXmPanedWindow : public WexDescrXmManager
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmPanedWindow();
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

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
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmScrolledWindow();
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

private:
  int TheScrollBarDisplayPolicy;
  int TheScrollBarPlacement;
  int TheScrollingPolicy;
  int TheVisualPolicy;
};

ORK_DECLARE_HANDLE(WexDescrXmScrolledWindow, WexDescrXmManagerOrkHandle);

#endif
