// The Motif push button: runs its button callback when pressed.
#ifndef WEXWIDXMPUSHBUTTON_H
#define WEXWIDXMPUSHBUTTON_H

#include "WexCBDescr.h"
#include "WexWidXmLabel.h"

class WexWidXmPushButton : public WexWidXmLabel
{
public:
  WEX_TYPE_NAMES(WexWidXmPushButton, WexWidXmLabel)
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  // Resolved now through the widget's callback lookup.
  void SetButtonCB(const WexCBDescr& aCallback);
  // The press: the callback with this widget as value handle 0, then its
  // status shown when not OK.
  void Activate();

private:
  static void ActivateCB(Widget aWidget, XtPointer aClient, XtPointer aCall);

  WexCBDescr TheButtonCB;
};

WEX_DECLARE_HANDLE(WexWidXmPushButton, WexWidXmLabelWexHandle);

#endif
