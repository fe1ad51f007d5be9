// The non-visual partner of a widget: the first place a widget looks for a
// callback name. A widget's first controller hangs under the parent
// widget's last one, so the controllers of a tool form one chain up to the
// top widget.
#ifndef WEXCNTR_H
#define WEXCNTR_H

#include "WexCntrBase.h"

class WexCBArgs;

class WexCntr : public WexCntrBase
{
public:
  // Deletes the wrapper it was given: this is how a tool's wrapper ends
  // with the tool's widgets.
  ~WexCntr() override;
  WEX_TYPE_NAMES(WexCntr, WexCntrBase)

  bool ExpandCallbacks(OrkDString& aText) override;
  void SetWrapper(WexHandle& aWrapper) override { TheWrapper = aWrapper; }
  // The nearest wrapper of the out handle's class: the own one, the parent
  // controllers', then the view's.
  void GetWrapper(WexHandle& aOut) override;
  void SetView(WexHandle& aView) override { TheView = aView; }
  // A clone owned by the caller, or null.
  virtual WexCallback* ResolveCallback(const OrkDString& aName);

  void GetWidget(WexHandle& aOut) const;
  // Pops down, destroys and deletes the nearest popup above the calling
  // widget (value handle 0).
  void PopdownDialog(WexCBArgs& aArgs);
  // The nearest popup above the calling widget (value handle 0); false
  // when there is none.
  static bool CallingPopup(WexCBArgs& aArgs, WexHandle& aOut);

private:
  // One expansion pass; false when no replacement was made.
  bool ExpandOnce(OrkDString& aText, int& aReplacements, bool& aResult);

  WexHandle TheWrapper;
  WexHandle TheView;
};

WEX_DECLARE_HANDLE(WexCntr, WexCntrBaseWexHandle);

#endif
