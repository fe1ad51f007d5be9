// The view of the container of a tree diagram: it opens a tool for the
// root model once (its top view, a tree node, opens the rest) and lays out
// the nodes at every update.
#ifndef WEXVIEWTREEBROWSER_H
#define WEXVIEWTREEBROWSER_H

#include "WexViewModelTools.h"

class WexViewTreeBrowser : public WexViewModelTools
{
public:
  WEX_TYPE_NAMES(WexViewTreeBrowser, WexViewModelTools)

  void SetGetRootObjectCB(const WexCBDescr& aCallback) { SetModelsCB(aCallback); }
  void Update() override;
  // Records no entry: the root tool's view is reached as a child view.
  void OpenToolOnModel(OrkHandle& aModel) override;

private:
  // Until a root model is found, every update asks for it again.
  void BuildTree();

  bool TheBuilt = false;
};

WEX_DECLARE_HANDLE(WexViewTreeBrowser, WexViewModelToolsWexHandle);

#endif
