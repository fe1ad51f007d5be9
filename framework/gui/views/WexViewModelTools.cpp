#include "WexViewModelTools.h"

#include "WexCBArgs.h"
#include "WexMonitor.h"
#include "WexToolHost.h"
#include "WexWidComposite.h"

void WexViewModelTools::GetEntry(int aIndex, OrkHandle& aModel, WexHandle& aTool) const
{
  aModel = TheModels[aIndex];
  aTool = TheTools[aIndex];
}

bool WexViewModelTools::IsShown(const OrkHandle& aModel) const
{
  for (int i = 0; i < TheModels.Size(); i++)
    if (TheModels[i] == aModel)
      return true;
  return false;
}

bool WexViewModelTools::AskModels(OrkHandleOrkTmpArray& aModels)
{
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

void WexViewModelTools::ShowModels(const OrkHandleOrkTmpArray& aModels)
{
  for (int i = 0; i < aModels.Size(); i++) {
    OrkHandle model = aModels[i];
    if (!IsShown(model))
      OpenToolOnModel(model);
  }
  for (int i = 0; i < TheModels.Size(); i++) {
    bool listed = false;
    for (int j = 0; j < aModels.Size() && !listed; j++)
      listed = aModels[j] == TheModels[i];
    if (listed || TheTools[i].IsNull())
      continue;
    // The tool's wrapper may refuse; the entry is freed all the same.
    if (WexTools())
      WexTools()->CloseTool(TheTools[i]);
    TheTools[i].Release();
    TheModels[i].Release();
  }
}

bool WexViewModelTools::OpenMatchingTool(OrkHandle& aModel, WexHandle& aWidget, WexHandle& aParent)
{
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
  for (int i = 0; i < TheModels.Size(); i++) {
    if (TheModels[i].IsNull() || TheTools[i].IsNull()) {
      TheModels[i] = aModel;
      TheTools[i] = aTool;
      return;
    }
  }
  TheModels.Append(aModel);
  TheTools.Append(aTool);
}
