#include "WexViewComposite.h"

#include "WexAppManager.h"
#include "WexCBArgs.h"
#include "WexDescrToolMatch.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexSetupManager.h"
#include "WexToolManager.h"
#include "WexTransaction.h"
#include "WexWidComposite.h"
#include "WexWrp.h"

WEX_PROVIDER(WexViewComposite)

void WexViewComposite::GetEntry(int aIndex, OrkHandle& aModel, WexHandle& aTool) const
{
  aModel = TheModels[aIndex];
  aTool = TheTools[aIndex];
}

bool WexViewComposite::IsShown(const OrkHandle& aModel) const
{
  for (int i = 0; i < TheModels.Size(); i++)
    if (TheModels[i] == aModel)
      return true;
  return false;
}

void WexViewComposite::Update()
{
  WexTransaction transaction(WexGetSetupDatabase());
  if (!TheResolutionTried) {
    TheResolutionTried = true;
    Resolve(TheResolvedCB, TheObjectsCB);
  }
  OrkHandleOrkTmpArray models;
  WexCBArgs args;
  if (Ask(TheResolvedCB, args))
    args.GetObjects(models);
  for (int i = 0; i < models.Size(); i++)
    if (!IsShown(models[i]))
      OpenToolOnModel(models[i]);
  for (int i = 0; i < TheModels.Size(); i++) {
    bool listed = false;
    for (int j = 0; j < models.Size() && !listed; j++)
      listed = models[j] == TheModels[i];
    if (listed || TheTools[i].IsNull())
      continue;
    if (WexToolMgr)
      WexToolMgr->CloseTool(TheTools[i]);
    TheTools[i].Release();
    TheModels[i].Release();
  }
}

bool WexViewComposite::OpenLegalTool(OrkHandle& aModel, WexHandle& aParent)
{
  OrkHandleOrkTmpArray matches;
  WexToolMgr->FindToolMatches(aModel, nullptr, matches);
  for (int i = 0; i < matches.Size(); i++) {
    WexDescrToolMatchOrkHandle match = matches[i];
    OrkDString tool, type;
    match->GetToolName(tool);
    bool legal = false;
    for (int j = 0; j < TheLegalTools.Size() && !legal; j++)
      legal = TheLegalTools[j] == tool;
    if (!legal)
      continue;
    match->GetWrpType(type);
    WexWrpWexHandle wrapper;
    if (!wrapper.CanCreate(type))
      return false;
    wrapper.Create(type);
    wrapper->SetModel(aModel);
    WexHandle out;
    return WexToolMgr->OpenTool(tool, wrapper, aParent, out);
  }
  return false;
}

void WexViewComposite::OpenToolOnModel(OrkHandle& aModel)
{
  WexHandle held, parent;
  GetWidget(held);
  parent.AssignIfOfType(held);
  WexWidCompositeWexHandle composite;
  composite.AssignIfOfType(held);
  if (composite.IsNull())
    parent.Release();
  WexTrace(4, "WexViewComposite OpenToolOnModel: %s", aModel->ClassName());
  bool opened = false;
  if (WexToolMgr)
    opened = TheLegalTools.Size() > 0 ? OpenLegalTool(aModel, parent)
                                      : WexToolMgr->OpenToolOnWidget(aModel, held, parent);
  if (!opened) {
    WexError("No legal tool found for composite view (model %s).", aModel->ClassName());
    return;
  }
  WexHandle tool;
  WexToolMgr->GetLastTool(tool);
  Add(aModel, tool);
}

void WexViewComposite::Add(OrkHandle& aModel, WexHandle& aTool)
{
  WexWidCoreWexHandle widget;
  widget.AssignIfOfType(aTool);
  WexTrace(4, "WexViewComposite Add: %s", widget.IsNull() ? "" : static_cast<const char*>(widget->Name()));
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
