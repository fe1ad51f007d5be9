// The Motif label: a text or a picture. Its view refreshes both from the
// label and pixmap callbacks; the buttons are labels too.
#ifndef WEXWIDXMLABEL_H
#define WEXWIDXMLABEL_H

#include "WexWidXmPrimitive.h"

class WexCBDescr;

class WexWidXmLabel : public WexWidXmPrimitive
{
public:
  WEX_TYPE_NAMES(WexWidXmLabel, WexWidXmPrimitive)
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;

  // Shows the text (and no longer a picture).
  void SetLabelString(const char* aText);
  void UseLabelString();
  // Shows the icon's picture; an icon that cannot be loaded is reported and
  // the label falls back to its text.
  void SetLabelPixmap(const OrkDString& aIcon);
  void SetLabelInsensitivePixmap(const OrkDString& aIcon);
  // Hand the callbacks to the view, which asks them at updates.
  void SetLabelUpdateCB(const WexCBDescr& aCallback);
  void SetPixmapUpdateCB(const WexCBDescr& aCallback);

protected:
  // To the view, or reported when it takes no callback of the kind.
  void PassLabelCB(WexUpdateCB aKind, const WexCBDescr& aCallback);

private:
  void SetPixmap(const char* aResource, const OrkDString& aIcon);
};

WEX_DECLARE_HANDLE(WexWidXmLabel, WexWidXmPrimitiveWexHandle);

#endif
