// The view refreshes one widget from the model when the model changes. The
// views form a tree parallel to the widgets; a change notice enters at the
// wrapper's view and runs down through the children.
#ifndef WEXVIEW_H
#define WEXVIEW_H

#include "WexArrays.h"
#include "WexCBDescr.h"
#include "WexId.h"
#include "WexViewBase.h"

#include <cstddef>

class WexView : public WexViewBase
{
public:
  WEX_TYPE_NAMES(WexView, WexViewBase)

  void SetWrapper(WexHandle& aWrapper) override { TheWrapper = aWrapper; }
  void SetController(WexHandle& aController) override { TheController = aController; }
  void SetUpdateAspects(const OrkDStringOrkTmpArray& aNames) override;
  // The nearest wrapper of the out handle's class: the own one, the parent
  // views', then the children of the own wrapper.
  virtual void GetWrapper(WexHandle& aOut);
  // Refreshes the presentation; the concrete views do the work.
  virtual void Update() {}
  virtual void UpdateSensitivity();

  // Updates this view when it listens to the aspect (always for Initialize
  // and Destruct), then every child view.
  void UpdateForAspect(const WexId& aAspect) override;
  void SetWidget(WexHandle& aWidget) override { TheWidget = aWidget; }
  void GetWidget(WexHandle& aOut) const { aOut = TheWidget; }
  void SetQuerySensitiveCB(const WexCBDescr& aCallback) override;
  // A plain view asks no update callbacks.
  bool TakeUpdateCB(WexUpdateCB, const WexCBDescr&) override { return false; }
  // A clone owned by the caller, or null.
  WexCallback* ResolveCallback(const OrkDString& aName);

protected:
  // Copies the descriptor and resolves its name through the view's
  // resolution; false when it did not resolve.
  bool Resolve(WexCBDescr& aDescr, const WexCBDescr& aCallback);
  // Calls a resolved descriptor with its arguments; false, the block
  // untouched, when it holds no callback.
  static bool Ask(const WexCBDescr& aDescr, WexCBArgs& aArgs);

private:
  bool ListensTo(const WexId& aAspect) const;

  WexHandle TheWidget;
  WexHandle TheWrapper;
  WexHandle TheController;
  WexIdOrkTmpArray TheUpdateAspects;
  WexCBDescr TheQuerySensitiveCB;
};

WEX_DECLARE_HANDLE(WexView, WexViewBaseWexHandle);

// One line of a view's table of the update callbacks it takes: the kind and
// the view's setter for it.
template <class View>
struct WexUpdateSetter
{
  WexUpdateCB kind;
  void (View::*set)(const WexCBDescr&);
};

// Hands the callback to the table's setter for the kind; false when the
// table has none.
template <class View, std::size_t N>
bool WexTakeUpdateCB(View& aView, const WexUpdateSetter<View> (&aTable)[N], WexUpdateCB aKind,
                     const WexCBDescr& aCallback)
{
  for (const WexUpdateSetter<View>& line : aTable) {
    if (line.kind == aKind) {
      (aView.*line.set)(aCallback);
      return true;
    }
  }
  return false;
}

#endif
