/*
 * ShowModels() brings the open tools in line with a list of models, usually the answer of
 * AskModels(): it calls the concrete view's OpenToolOnModel() for new models, then closes the
 * tools of those gone. OpenToolOnModel() may use OpenMatchingTool() and record the result with
 * Add(). Models and tools lie in two arrays with a common index, so both must change together.
 */
#include "WexViewModelTools.h"

#include "WexCBArgs.h"
#include "WexMonitor.h"
#include "WexToolHost.h"
#include "WexWidComposite.h"

#include "OrkHandleKeySet.h"

#include <algorithm>

void WexViewModelTools::GetEntry(int aIndex, OrkHandle& aModel, WexHandle& aTool) const
{
  aModel = TheModels[aIndex];
  aTool = TheTools[aIndex];
}

bool WexViewModelTools::AskModels(OrkHandleOrkTmpArray& aModels)
{
  // Set before the attempt, so that a name that does not resolve is reported once and not at every
  // update.
  if (!TheResolutionTried) {
    TheResolutionTried = true;
    Resolve(TheResolvedCB, TheModelsCB);
  }
  aModels = OrkHandleOrkTmpArray();
  WexCBArgs args;
  if (!Ask(TheResolvedCB, args))
    return false;
  args.GetObjects(aModels);
  return true;
}

// The models are compared by key, in sets made for the pass: a thousand
// rows cost a thousand look-ups, not a million comparisons.
void WexViewModelTools::ShowModels(const OrkHandleOrkTmpArray& aModels)
{
  TheFreeScan = 0;
  OrkHandleKeySet shown(TheModels), listed(aModels);
  for (int i = 0; i < aModels.Size(); i++) {
    OrkHandle model = aModels[i];
    // The insertion also marks the model as shown, so one listed twice opens a single tool.
    if (shown.Insert(model))
      OpenToolOnModel(model);
  }
  // Closing comes after opening, so an entry freed here is reused by a later update, not by this
  // one.
  for (int i = 0; i < TheModels.Size(); i++) {
    if (listed.Contains(TheModels[i]) || TheTools[i].IsNull())
      continue;
    // The tool's wrapper may refuse; the entry is freed all the same.
    if (WexTools())
      WexTools()->CloseTool(TheTools[i]);
    TheTools[i].Release();
    TheModels[i].Release();
    TheFreeScan = std::min(TheFreeScan, i);
  }
}

bool WexViewModelTools::OpenMatchingTool(OrkHandle& aModel, WexHandle& aWidget, WexHandle& aParent)
{
  // True implies that there is a tool manager; callers rely on this when they fetch the last tool.
  if (!WexTools())
    return false;
  return TheLegalTools.Size() > 0 ? WexTools()->OpenLegalTool(aModel, TheLegalTools, aParent)
                                  : WexTools()->OpenToolOnWidget(aModel, aWidget, aParent);
}

void WexViewModelTools::CompositeWidget(WexHandle& aOut) const
{
  WexHandle held;
  GetWidget(held);
  WexWidCompositeWexHandle composite;
  composite.AssignIfOfType(held);
  aOut = composite;
}

void WexViewModelTools::Add(OrkHandle& aModel, WexHandle& aTool)
{
  WexWidCoreWexHandle widget;
  widget.AssignIfOfType(aTool);
  WexTrace(4, "%s Add: %s", ClassName(), widget.IsNull() ? "" : static_cast<const char*>(widget->Name()));
  // With entry 1 of three free, the pair goes there and the next search starts at 2.
  for (; TheFreeScan < TheModels.Size(); TheFreeScan++) {
    if (TheModels[TheFreeScan].IsNull() || TheTools[TheFreeScan].IsNull()) {
      TheModels[TheFreeScan] = aModel;
      TheTools[TheFreeScan++] = aTool;
      return;
    }
  }
  // The search ended at the old size, so this step moves it past the entry appended below.
  TheFreeScan++;
  TheModels.Append(aModel);
  TheTools.Append(aTool);
}
