// The view of a container that shows one embedded tool per model: a named
// callback answers the models, a tool opens inside the view's widget for
// each new one and closes when its model leaves. A closed tool's entry is
// reused by the next new model.
#ifndef WEXVIEWCOMPOSITE_H
#define WEXVIEWCOMPOSITE_H

#include "WexViewModelTools.h"

class WexViewComposite : public WexViewModelTools
{
public:
  WEX_TYPE_NAMES(WexViewComposite, WexViewModelTools)

  void SetGetObjectsCB(const WexCBDescr& aCallback) { SetModelsCB(aCallback); }
  void Update() override;
  void OpenToolOnModel(OrkHandle& aModel) override;
};

WEX_DECLARE_HANDLE(WexViewComposite, WexViewModelToolsWexHandle);

#endif
