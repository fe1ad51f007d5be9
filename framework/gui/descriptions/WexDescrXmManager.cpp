/*
 * Gives the manager widgets their shared colour and shadow fields and one creation path: make the
 * widget, initialise it, then create its children.
 */
#include "WexDescrXmManager.h"

#include "WexDescrXmPrimitive.h"
#include "WexMonitor.h"
#include "WexWidgetResources.h"

#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_PERSISTENT_NAMES(WexDescrXmManager, WexDescrComposite)

WEX_FIELD_TABLE(WexDescrXmManager, 0, nullptr, nullptr, false, nullptr,
  {
    WEX_FIELD(TheForeground).Key("foreground").Res(XmNforeground, WexAs::Colour),
    WEX_FIELD(TheShadowThickness).Default(3).Key("shadowThickness").Res(XmNshadowThickness, WexAs::Dimension),
  })

WEX_DESCR_KIND_DEFINE(WexDescrXmManager, WexDescrComposite)

void WexDescrXmManager::CreateManager(const char* aWidgetType, WexHandle& aParent, WexHandle& aOut, bool aPopup)
{
  CreateOwnWidget(aWidgetType, aParent, aOut, aPopup);
  // Without a widget there is nothing to initialise and no parent for the children.
  if (aOut.IsNull())
    return;
  // Runs the subclass's version where there is one, at a time when the children do not exist yet;
  // a setting that needs them cannot be made there.
  InitWidget(aOut);
  CreateChildren(aOut);
}
