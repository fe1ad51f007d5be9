// The view of a container that shows one embedded tool per model: a named
// callback answers the models, a tool opens inside the view's widget for
// each new one and closes when its model leaves. A closed tool's entry is
// reused by the next new model.
#ifndef WEXVIEWCOMPOSITE_H
#define WEXVIEWCOMPOSITE_H

#include "WexView.h"

#include "OrkHandle.h"

class WexViewComposite : public WexView
{
public:
  WEX_TYPE_NAMES(WexViewComposite, WexView)

  // Kept unresolved: the view has no wrapper yet. Resolved at the first
  // update, once.
  void SetGetObjectsCB(const WexCBDescr& aCallback) { TheObjectsCB.Copy(aCallback); }
  void AddLegalTool(const OrkDString& aTool) { TheLegalTools.Append(aTool); }
  void Update() override;
  void OpenToolOnModel(OrkHandle& aModel);
  // The first free entry takes the pair, else it is appended.
  void Add(OrkHandle& aModel, WexHandle& aTool);
  int NumberOfEntries() const { return TheModels.Size(); }
  void GetEntry(int aIndex, OrkHandle& aModel, WexHandle& aTool) const;

private:
  bool IsShown(const OrkHandle& aModel) const;
  // The first match whose tool is legal, opened; false when none opened.
  bool OpenLegalTool(OrkHandle& aModel, WexHandle& aParent);

  OrkHandleOrkTmpArray TheModels;
  WexHandleOrkTmpArray TheTools;
  OrkDStringOrkTmpArray TheLegalTools;
  WexCBDescr TheObjectsCB;
  WexCBDescr TheResolvedCB;
  bool TheResolutionTried = false;
};

WEX_DECLARE_HANDLE(WexViewComposite, WexViewWexHandle);

#endif
