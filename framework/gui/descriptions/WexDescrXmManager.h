// The base of the descriptions of the Motif widgets that contain other
// widgets (boards, forms, row-columns, menus): foreground colour and shadow
// thickness; nested descriptions become the widget's children.
#ifndef WEXDESCRXMMANAGER_H
#define WEXDESCRXMMANAGER_H

#include "WexDescrCore.h"
#include "WexDescrFields.h"

class WexDescrXmManager : public WexDescrComposite
{
  WEX_DESCR_KIND_DECLARE(WexDescrXmManager);

protected:
  // The widget of the type under the parent, initialised, then its
  // children.
  void CreateManager(const char* aWidgetType, WexHandle& aParent, WexHandle& aOut, bool aPopup = false);

private:
  OrkDString TheForeground;
  int TheShadowThickness;
};

ORK_DECLARE_HANDLE(WexDescrXmManager, WexDescrCompositeOrkHandle);

#endif
