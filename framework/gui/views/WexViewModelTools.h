// The common part of the views that show models as embedded tools (the
// composite view, the tree browser and the tree node): a named callback
// answers the models, and a tool chosen through tool matching opens for
// each. The views that keep their tools record them as (model, tool)
// entries; a closed tool's entry is reused by the next new model.
#ifndef WEXVIEWMODELTOOLS_H
#define WEXVIEWMODELTOOLS_H

#include "WexView.h"

#include "OrkHandle.h"

class WexViewModelTools : public WexView
{
public:
  WEX_TYPE_NAMES(WexViewModelTools, WexView)

  // Kept unresolved: the view has no wrapper yet. Resolved at the first
  // update, once.
  void SetModelsCB(const WexCBDescr& aCallback) { TheModelsCB.Copy(aCallback); }
  void AddLegalTool(const OrkDString& aTool) { TheLegalTools.Append(aTool); }
  virtual void OpenToolOnModel(OrkHandle& aModel) = 0;
  // The first free entry from where the last one was taken takes the pair,
  // else it is appended; each update looks from the first entry again, so
  // that the entries freed since are found (the opens of one update look
  // through the entries once between them).
  void Add(OrkHandle& aModel, WexHandle& aTool);
  int NumberOfEntries() const { return TheModels.Size(); }
  void GetEntry(int aIndex, OrkHandle& aModel, WexHandle& aTool) const;

protected:
  // The models the callback answers; false, and none, when it holds no
  // callback (resolved at the first call only, whether that succeeds or not).
  bool AskModels(OrkHandleOrkTmpArray& aModels);
  const WexCBDescr& ModelsCB() const { return TheModelsCB; }
  // Opens a tool for every model without an entry, in order, and closes the
  // tools of the entries whose model is no longer listed.
  void ShowModels(const OrkHandleOrkTmpArray& aModels);
  // Opens a tool on the model under the parent: the first match whose tool
  // is legal or, without legal tools, every match (the tool manager
  // reports a failure at the widget). False when none opened.
  bool OpenMatchingTool(OrkHandle& aModel, WexHandle& aWidget, WexHandle& aParent);
  // The view's widget when it is a composite, else null.
  void CompositeWidget(WexHandle& aOut) const;

private:
  OrkHandleOrkTmpArray TheModels;
  WexHandleOrkTmpArray TheTools;
  OrkDStringOrkTmpArray TheLegalTools;
  WexCBDescr TheModelsCB;
  WexCBDescr TheResolvedCB;
  bool TheResolutionTried = false;
  // No entry before it is free, but for those freed by a deletion elsewhere.
  int TheFreeScan = 0;
};

WEX_DECLARE_HANDLE(WexViewModelTools, WexViewWexHandle);

#endif
