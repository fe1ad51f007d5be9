// The Motif toggle button: reports each change of its state through the
// changed callback; its view sets the state from the toggle-update callback.
#ifndef WEXWIDXMTOGGLEBUTTON_H
#define WEXWIDXMTOGGLEBUTTON_H

#include "WexCBDescr.h"
#include "WexWidXmLabel.h"

class WexWidXmToggleButton : public WexWidXmLabel
{
public:
  WEX_TYPE_NAMES(WexWidXmToggleButton, WexWidXmLabel)
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  // Resolved now through the widget's callback lookup.
  void SetChangedCB(const WexCBDescr& aCallback);
  // Handed to the view when not empty.
  void SetToggleUpdateCB(const WexCBDescr& aCallback);
  void SetState(bool aSet);
  // The change: the callback with this widget as value handle 0 and the new
  // state as the bool value, then its status shown when not OK.
  void ValueChanged();

private:
  static void ValueChangedCB(Widget aWidget, XtPointer aClient, XtPointer aCall);

  WexCBDescr TheChangedCB;
};

WEX_DECLARE_HANDLE(WexWidXmToggleButton, WexWidXmLabelWexHandle);

#endif
