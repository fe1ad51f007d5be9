#include "WexWrp.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexMgrAction.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexStatus.h"
#include "WexToolManager.h"
#include "WexView.h"
#include "WexWidCore.h"

#include "OrkDatabase.h"

WEX_PROVIDER(WexWrp)
WEX_CALLBACK(WexWrp, UpdateAll);
WEX_CALLBACK(WexWrp, OpenDefaultTool);
WEX_CALLBACK(WexWrp, Model);

WexWrp::WexWrp() : TheLookupRunning(false)
{
  WexHandle self = GetHandle();
  AddCallback(new CBWexWrpUpdateAll(self, "WexUpdateTool"));
  AddCallback(new CBWexWrpOpenDefaultTool(self, "WexOpenDefaultTool"));
  AddCallback(new CBWexWrpModel(self, "WexModel"));
}

WexWrp::~WexWrp()
{
  for (int i = 0; i < TheIdleActions.Size(); i++) {
    if (TheIdleActions[i].IsNull())
      continue;
    WexMgrActionWexHandle action = TheIdleActions[i];
    if (WexToolMgr)
      WexToolMgr->RemoveIdleAction(action);
    action.Delete();
  }
}

WexCallback* WexWrp::FindCallback(const OrkDString& aName)
{
  if (TheLookupRunning)
    return nullptr;
  TheLookupRunning = true;
  WexCallback* found = WexObject::FindCallback(aName);
  for (int i = 0; !found && i < NumberOfChildren(); i++) {
    WexHandle child;
    GetChild(i, child);
    if (!child.IsNull())
      found = child->FindCallback(aName);
  }
  TheLookupRunning = false;
  return found;
}

void WexWrp::SetModel(const OrkHandle& aModel)
{
  WexHandle self;
  This(self);
  if (WexToolMgr) {
    WexToolMgr->RemoveMdlWrpDependency(self, TheModel);
    OrkHandle model = aModel;
    WexToolMgr->AddMdlWrpDependency(self, model);
  }
  TheModel = aModel;
}

void WexWrp::SetTModel(const WexHandle& aModel)
{
  WexHandle self;
  This(self);
  if (WexToolMgr) {
    WexToolMgr->RemoveTMdlWrpDependency(self, TheTModel);
    WexHandle model = aModel;
    WexToolMgr->AddTMdlWrpDependency(self, model);
  }
  TheTModel = aModel;
}

void WexWrp::NotifyChanged(const WexId& aAspect)
{
  WexTrace(1, "%s NotifyChanged(%s) received.", ClassName(), aAspect.GetName());
  if (aAspect == WexIdAspectDestruct && !TheTool.IsNull()) {
    WexTrace(1, "WexWrp::NotifyChanged closing tool.");
    WexHandle tool = TheTool;
    if (WexToolMgr)
      WexToolMgr->CloseTool(tool);
    return;
  }
  if (TheView.IsNull())
    GetView(TheView);
  WexViewWexHandle view = TheView;
  if (!view.IsNull())
    view->UpdateForAspect(aAspect);
}

bool WexWrp::CanClose(WexHandle& aStatus)
{
  WexStatusWexHandle status;
  status.AssignIfOfType(aStatus);
  if (!status.IsNull())
    status->Clear();
  return true;
}

void WexWrp::UpdateAll(WexCBArgs&)
{
  StartTransaction();
  NotifyChanged(WexIdAspectInitialize);
  CommitTransaction();
}

void WexWrp::OpenDefaultTool(WexCBArgs&)
{
  if (!TheModel.IsNull())
    OpenDefaultToolOn(TheModel);
}

void WexWrp::Model(WexCBArgs& aArgs)
{
  aArgs.SetObject(TheModel);
}

void WexWrp::OpenDefaultToolOn(OrkHandle& aModel)
{
  if (aModel.IsNull()) {
    WexError("WexWrp::OpenDefaultToolOn no model.");
    return;
  }
  WexHandle tool = TheTool;
  if (WexToolMgr)
    WexToolMgr->OpenToolOn(aModel, tool);
}

void WexWrp::OpenToolOn(const OrkDString& aToolName, WexHandle& aWrapper)
{
  if (aWrapper.IsNull()) {
    WexError("WexWrp::OpenToolOn no wrp.");
    return;
  }
  if (WexToolMgr)
    WexToolMgr->OpenToolOnWrp(aToolName, aWrapper);
}

OrkDatabase* WexWrp::ModelDatabase()
{
  return TheModel.IsNull() ? nullptr : TheModel.Database();
}

void WexWrp::StartTransaction()
{
  OrkDatabase* database = ModelDatabase();
  if (!database) {
    WexError("WexWrp::StartTransaction no active model");
    return;
  }
  WexTrace(8, "StartTransaction: %d", database->TransactionLevel());
  database->StartTransaction();
}

void WexWrp::CommitTransaction()
{
  OrkDatabase* database = ModelDatabase();
  if (!database) {
    WexError("WexWrp::CommitTransaction no active model");
    return;
  }
  database->CommitTransaction();
  WexTrace(8, "CommitTransaction: %d", database->TransactionLevel());
}

void WexWrp::CreateStatus(const WexId& aId, WexHandle& aOut)
{
  WexStatusWexHandle status;
  status.Create("WexStatus");
  status->SetId(aId);
  aOut = status;
}

void WexWrp::GetView(WexHandle& aOut) const
{
  aOut = TheView;
  if (aOut.IsNull() && HasParent()) {
    WexWrpWexHandle parent;
    WexHandle scratch;
    parent.AssignIfOfType(GetParent(scratch));
    if (!parent.IsNull())
      parent->GetView(aOut);
  }
}

void WexWrp::AddIdleAction(const WexId& aAspect)
{
  WexMgrActionNotifyWexHandle action;
  action.Create();
  WexHandle self;
  action->Set(This(self), aAspect);
  if (WexToolMgr)
    WexToolMgr->AddIdleAction(action);
  TheIdleActions.Append(action);
}
