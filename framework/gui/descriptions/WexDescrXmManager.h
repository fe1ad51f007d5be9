// The base of the descriptions of the Motif widgets that contain other
// widgets (boards, forms, row-columns, menus): foreground colour and shadow
// thickness; nested descriptions become the widget's children.
#ifndef WEXDESCRXMMANAGER_H
#define WEXDESCRXMMANAGER_H

#include "WexDescrCore.h"
#include "WexDescrFields.h"

class WexDescrXmManager : public WexDescrComposite
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmManager();
  void Attributes(OrkSaveDevice& aDevice) override;
  bool ReadSource(QamLexStream& aStream) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  // The kind's own keys; false when the current key is none of them.
  virtual bool ReadOwnKey(QamLexStream&) { return false; }
  // The widget of the type under the parent, initialised, then its
  // children.
  void CreateManager(const char* aWidgetType, WexHandle& aParent, WexHandle& aOut, bool aPopup = false);

private:
  static const WexFieldTable<WexDescrXmManager>& Fields();
  bool ReadManagerKey(QamLexStream& aStream);

  OrkDString TheForeground;
  int TheShadowThickness;
};

ORK_DECLARE_HANDLE(WexDescrXmManager, WexDescrCompositeOrkHandle);

#endif
