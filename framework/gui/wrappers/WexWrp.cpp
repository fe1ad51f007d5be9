/*
 * Runs the callbacks of a tool window against its model. A callback typically takes its input from
 * WexCBArgs, opens a transaction on the model's database and, after a change, ends in
 * CommitChange, which shows a failure and refreshes the views. A refusal by a name rule or the
 * library goes back as a status in the arguments instead. All refreshes meet in NotifyChanged. The
 * library callbacks share TheCurrentItem and TheCurrentName, and SelectLibItem passes the item on
 * to the child wrappers. They are published only after RegisterLibCallbacks, the attribute
 * callbacks only after InitAttrProtocol.
 */
#include "WexWrp.h"

#include "OrkRefusal.h"

#include "WexActGetAspects.h"
#include "WexAssocDefs.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexMgrActionNotify.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexSetupManager.h"
#include "WexStatus.h"
#include "WexToolHost.h"
#include "WexView.h"
#include "WexWidCore.h"

#include "OrkDatabase.h"
#include "OrkTransaction.h"

WEX_PROVIDER(WexWrp)

WexWrp::WexWrp() : TheLibProtocol(false), TheAspectsCollected(false), TheLookupRunning(false)
{
  // Only these three names are published for every wrapper; the library and attribute names are
  // added later by the wrappers that want them.
  WEX_CALLBACKS(WexWrp,
    WEX_ON("WexUpdateTool", UpdateAll),
    WEX_ON("WexOpenDefaultTool", OpenDefaultTool),
    WEX_ON("WexModel", Model));
}

WexWrp::~WexWrp()
{
  // The wrapper owns its idle actions. Each is taken from the tool manager before it is deleted,
  // so that the manager is not left with an action that is gone.
  for (int i = 0; i < TheIdleActions.Size(); i++) {
    if (TheIdleActions[i].IsNull())
      continue;
    WexMgrActionWexHandle action = TheIdleActions[i];
    if (WexTools())
      WexTools()->RemoveIdleAction(action);
    action.Delete();
  }
}

WexCallback* WexWrp::FindCallback(const OrkDString& aName)
{
  // The flag breaks the circle between parent and child: a parent asks its child, the child's base
  // lookup asks the parent again, gets null here and goes on to its own children.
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
  if (WexTools()) {
    // The old registration is found through TheModel, so it must be removed before TheModel is
    // overwritten below.
    WexTools()->RemoveMdlWrpDependency(self, TheModel);
    OrkHandle model = aModel;
    WexTools()->AddMdlWrpDependency(self, model);
  }
  TheModel = aModel;
  // Has an effect only once the library protocol is registered; RefreshAttributes returns at once
  // otherwise.
  RefreshAttributes();
}

void WexWrp::RegisterModel(const OrkHandle& aModel)
{
  // TheModel stays as it is: notices of this second model arrive in NotifyChanged, but the
  // callbacks keep working on the shown one.
  if (!WexTools())
    return;
  WexHandle self;
  This(self);
  OrkHandle model = aModel;
  WexTools()->AddMdlWrpDependency(self, model);
}

void WexWrp::SetTModel(const WexHandle& aModel)
{
  WexHandle self;
  This(self);
  if (WexTools()) {
    WexTools()->RemoveTMdlWrpDependency(self, TheTModel);
    WexHandle model = aModel;
    WexTools()->AddTMdlWrpDependency(self, model);
  }
  TheTModel = aModel;
  RefreshAttributes();
}

void WexWrp::NotifyChanged(const WexId& aAspect)
{
  WexTrace(1, "%s NotifyChanged(%s) received.", ClassName(), aAspect.GetName());
  // A window of a lost display is not drawn again: the program is ending.
  if (WexTools() && WexTools()->IsDisplayLost())
    return;
  // Only the wrapper's own tool counts here, not an inherited one: a child wrapper without a tool
  // passes the aspect to the view, and its parent's window stays open.
  if (aAspect == WexIdAspectDestruct && !TheTool.IsNull()) {
    WexTrace(1, "WexWrp::NotifyChanged closing tool.");
    WexHandle tool = TheTool;
    if (WexTools())
      WexTools()->CloseTool(tool);
    return;
  }
  // An inherited view is stored in TheView, so the parents are searched only until one is found;
  // from then on GetOwnView answers that view too.
  if (TheView.IsNull())
    GetView(TheView);
  WexViewWexHandle view = TheView;
  if (view.IsNull())
    return;
  // The views read the model while they refresh, and a notice may come
  // after the change's commit (an import refreshes every window once it is
  // stored): the refresh reads inside a transaction of its own.
  OrkTransaction transaction(ModelDatabase());
  view->UpdateForAspect(aAspect);
}

bool WexWrp::CanClose(WexHandle& aStatus)
{
  WexStatusWexHandle status;
  // A null status, or one of another type, is left untouched.
  status.AssignIfOfType(aStatus);
  if (!status.IsNull())
    status->Clear();
  return true;
}

void WexWrp::UpdateAll(WexCBArgs&)
{
  OrkTransaction transaction(ModelDatabase());
  NotifyChanged(WexIdAspectInitialize);
}

// Matching a tool to a stored model reads the model: inside its database's
// transaction.
void WexWrp::OpenDefaultTool(WexCBArgs&)
{
  if (TheModel.IsNull())
    return;
  OrkTransaction transaction(ModelDatabase());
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
  if (WexTools())
    WexTools()->OpenToolOn(aModel, tool);
}

void WexWrp::OpenToolOn(const OrkDString& aToolName, WexHandle& aWrapper)
{
  if (aWrapper.IsNull()) {
    WexError("WexWrp::OpenToolOn no wrp.");
    return;
  }
  if (WexTools())
    WexTools()->OpenToolOnWrp(aToolName, aWrapper);
}

OrkDatabase* WexWrp::ModelDatabase()
{
  return TheModel.IsNull() ? nullptr : TheModel.Database();
}

bool WexWrp::CommitChange(OrkTransaction& aTransaction)
{
  // A callback that only read (a field being drawn) has nothing to store
  // and nothing to tell: a failure was shown by the change that met it,
  // and the reads of the dialog's redraw must not show it again.
  if (!aTransaction.HasChanged())
    return true;
  // TakesChanges is asked after the commit, because the commit itself may be what makes the
  // database refuse further changes.
  bool stored = aTransaction.Commit();
  OrkDatabase* database = aTransaction.Database();
  OrkRefusal changes = database != nullptr ? database->TakesChanges() : OrkRefusal();
  // The order of the cases matters. A read-only database gives its own reason first. A database
  // that takes no more changes is reported even when this commit succeeded: with stored true and
  // changes refused the dialog appears and the result is still true. The plain message is left for
  // a failure with no known reason, including a transaction without a database.
  if (!stored && database != nullptr && database->IsReadOnly())
    ShowRefusal(WexIdErrNoMoreChanges, "Reason", database->ReadOnlyReason());
  else if (changes.IsRefused())
    ShowRefusal(database->CommitOutcomeUnknown() ? WexIdErrMayBeStoredNoMoreChanges : WexIdErrNoMoreChanges, "Reason",
                changes.Text());
  else if (!stored)
    ShowRefusal(WexIdErrChangeNotStored);
  return stored;
}

void WexWrp::ShowRefusal(const OrkRefusal& aRefusal)
{
  WexStatusWexHandle status;
  WexRefusalStatus(aRefusal, status);
  WexHandle held = status;
  ShowError(held);
}

bool WexWrp::Takes(const OrkRefusal& aRefusal, WexCBArgs& aArgs, const WexId& aAspect)
{
  if (aRefusal.IsOk())
    return true;
  WexStatusWexHandle status;
  WexRefusalStatus(aRefusal, status);
  aArgs.SetStatus(status);
  // Refreshing the one aspect puts the stored value back over the refused input; an accepted value
  // returns above without any refresh.
  NotifyChanged(aAspect);
  return false;
}

void WexWrp::ShowRefusal(const WexId& aId, const char* aParameter, const OrkDString& aValue)
{
  WexHandle held;
  CreateStatus(aId, held);
  WexStatusWexHandle status;
  status.AssignIfOfType(held);
  status->SetSeverity(WexSeverity::Error);
  if (aParameter)
    status->AddParameter(aParameter, aValue);
  ShowError(held);
}

void WexWrp::ShowError(WexHandle aStatus)
{
  WexHandle tool;
  GetWindowTool(tool);
  if (WexTools())
    WexTools()->ShowStatus(aStatus, tool);
  // Initialize makes the view show its data anew, so that the refused input does not stay on the
  // screen.
  NotifyChanged(WexIdAspectInitialize);
}

void WexWrp::CreateStatus(const WexId& aId, WexHandle& aOut)
{
  WexStatusWexHandle status;
  status.Create("WexStatus");
  status->SetId(aId);
  aOut = status;
}

// The pointer to member lets GetView and GetWindowTool share one climb. If neither this wrapper
// nor its parent has a view but the grandparent does, the second recursive call finds it. A
// missing parent, or one that is no WexWrp, ends the climb with null.
void WexWrp::OwnOrInherited(WexHandle WexWrp::*aMember, WexHandle& aOut) const
{
  aOut = this->*aMember;
  if (aOut.IsNull() && HasParent()) {
    WexWrpWexHandle parent;
    WexHandle scratch;
    parent.AssignIfOfType(GetParent(scratch));
    if (!parent.IsNull())
      parent->OwnOrInherited(aMember, aOut);
  }
}

void WexWrp::GetView(WexHandle& aOut) const
{
  OwnOrInherited(&WexWrp::TheView, aOut);
}

void WexWrp::GetWindowTool(WexHandle& aOut) const
{
  OwnOrInherited(&WexWrp::TheTool, aOut);
}

void WexWrp::AddIdleAction(const WexId& aAspect)
{
  WexMgrActionNotifyWexHandle action;
  action.Create();
  WexHandle self;
  action->Set(This(self), aAspect);
  if (WexTools())
    WexTools()->AddIdleAction(action);
  // Recorded even without a tool manager, since the destructor deletes just the actions in this
  // list.
  TheIdleActions.Append(action);
}

void WexWrp::InitLibProtocol(const char* aItemWrapperType)
{
  if (TheLibProtocol) {
    WexError("WexWrp::InitLibProtocol called twice.");
    return;
  }
  WexWrpWexHandle item;
  // The type is tested before anything is registered: with an unknown type the wrapper gets
  // neither a child nor the library callbacks.
  if (!item.CanCreate(aItemWrapperType)) {
    WexError("Cannot create object of type: %s", aItemWrapperType);
    return;
  }
  item.Create(aItemWrapperType);
  WexHandle self;
  // As a child, the item wrapper inherits this wrapper's view and tool, and SelectLibItem gives it
  // the selected item as its model.
  item->SetParent(This(self));
  RegisterLibCallbacks();
}

void WexWrp::RegisterLibCallbacks()
{
  // A repeated call changes nothing, so the names are registered once.
  if (TheLibProtocol)
    return;
  WEX_CALLBACKS(WexWrp,
    WEX_ON("WexCreateLibItem", CreateLibItem),
    WEX_ON("WexLibItemList", GetLibItemList),
    WEX_ON("WexSetLibSelection", SetLibSelection),
    WEX_ON("WexHasLibSelection", HasLibSelection),
    WEX_ON("WexCurrentLibSelection", CurrentLibItem),
    WEX_ON("WexDeleteCurrentLibItem", DeleteCurrentLibItem),
    WEX_ON("WexRenameCurrentLibItem", RenameCurrentLibItem),
    WEX_ON("WexOpenDefaultToolOnCurrentLibItem", OpenDefaultToolOnCurrentLibItem),
    WEX_ON("WexOpenToolOnCurrentLibItem", OpenToolOnCurrentLibItem),
    WEX_ON("WexGetCurrentItemAttribute", GetCurrentItemAttr),
    WEX_ON("WexSetCurrentItemAttribute", SetCurrentItemAttr),
    WEX_ON("WexChildren", Children));
  TheLibProtocol = true;
}

void WexWrp::InitAttrProtocol()
{
  WEX_CALLBACKS(WexWrp, WEX_ON("WexGetAttribute", GetAttribute), WEX_ON("WexSetAttribute", SetAttribute));
}

OrkRefusal WexWrp::CheckNewItemName(const OrkDString&)
{
  return OrkRefusal();
}

void WexWrp::TakeNewItem(OrkHandle&) {}

void WexWrp::CreateLibItem(WexCBArgs& aArgs)
{
  OrkDString name, type;
  aArgs.GetValue(name);
  aArgs.GetArgs(0, type);
  OrkTransaction transaction(ModelDatabase());
  WexStatusWexHandle status;
  // The first test that fails decides the status. The name is checked before CreateModel runs, so
  // a refused or taken name creates no object. If AddLibItem refuses, the status it filled goes
  // back and CommitChange is not reached.
  OrkHandle existing, item;
  // An empty name is the library's to refuse, in its own words.
  OrkRefusal named = name.IsEmpty() ? OrkRefusal() : CheckNewItemName(name);
  if (TheModel.IsNull()) {
    CreateStatus(WexIdErrUserError, status);
    status->AddParameter("Message", "Invalid wrapper");
  } else if (named.IsRefused()) {
    WexRefusalStatus(named, status);
  } else if (TheModel->GetLibItemQuiet(name, existing)) {
    CreateStatus(WexIdErrLibItemExists, status);
    status->AddParameter("LibItemName", name);
  } else if (!WexSetupMgr->CreateModel(type, TheModel, item)) {
    CreateStatus(WexIdErrCannotCreateObject, status);
    status->AddParameter("ObjectType", type);
  } else if (TheModel->AddLibItem(name, item, status)) {
    TakeNewItem(item);
    CommitChange(transaction);
  }
  // Whether made here or by the library, a status goes back as an error; a null status means that
  // there was nothing to report.
  if (!status.IsNull())
    status->SetSeverity(WexSeverity::Error);
  aArgs.SetStatus(status);
}

void WexWrp::GetLibItemList(WexCBArgs& aArgs)
{
  if (TheModel.IsNull()) {
    WexError("WexWrp is invalid...");
    return;
  }
  OrkTransaction transaction(ModelDatabase());
  OrkDStringOrkTmpArray names;
  TheModel->GetLibItemNames(names);
  aArgs.SetValueList(names);
}

void WexWrp::SetLibSelection(WexCBArgs& aArgs)
{
  OrkDString name;
  aArgs.GetValue(name);
  // Choosing the selected name again does no lookup and no refresh.
  if (name == TheCurrentName)
    return;
  OrkTransaction transaction(ModelDatabase());
  OrkHandle item;
  // A name that is not found clears the item but is still kept as the name: with "A" selected,
  // choosing a missing "B" leaves no item and the current name "B".
  SelectLibItem(!TheModel.IsNull() && item.Lookup(TheModel, name) ? item : OrkHandle(), name);
  RefreshAttributes();
}

void WexWrp::SelectLibItem(const OrkHandle& aItem, const OrkDString& aName)
{
  TheCurrentItem.Release();
  TheCurrentItem = aItem;
  for (int i = 0; i < NumberOfChildren(); i++) {
    WexWrpWexHandle child;
    WexHandle scratch;
    child.AssignIfOfType(GetChild(i, scratch));
    // The children get a null item too, so that they let go of the previous one.
    if (!child.IsNull())
      child->SetModel(TheCurrentItem);
  }
  TheCurrentName = aName;
}

void WexWrp::HasLibSelection(WexCBArgs& aArgs)
{
  // The item decides, not the name, because a name can be current without an item.
  aArgs.SetBoolValue(!TheCurrentItem.IsNull());
}

void WexWrp::CurrentLibItem(WexCBArgs& aArgs)
{
  aArgs.SetValue(TheCurrentName);
}

void WexWrp::DeleteCurrentLibItem(WexCBArgs& aArgs)
{
  if (TheCurrentItem.IsNull())
    return;
  OrkTransaction transaction(ModelDatabase());
  WexHandle self;
  // Must come before SelectLibItem, which replaces the handle that identifies this registration.
  if (WexTools())
    WexTools()->RemoveMdlWrpDependency(This(self), TheCurrentItem);
  WexStatusWexHandle status;
  if (TheModel->DeleteLibItem(TheCurrentName, status)) {
    // Nothing is selected any more: the views asked after the commit show
    // no trace of the deleted item.
    SelectLibItem(OrkHandle(), "");
    CommitChange(transaction);
  }
  if (!status.IsNull())
    aArgs.SetStatus(status);
}

void WexWrp::RenameCurrentLibItem(WexCBArgs& aArgs)
{
  if (TheCurrentItem.IsNull())
    return;
  OrkDString name;
  aArgs.GetValue(name);
  OrkTransaction transaction(ModelDatabase());
  WexStatusWexHandle status;
  OrkRefusal named = name.IsEmpty() ? OrkRefusal() : CheckNewItemName(name);
  if (named.IsRefused()) {
    WexRefusalStatus(named, status);
    // TheCurrentName changes only after the rename is stored; if the commit fails, it still
    // matches the stored name. CommitChange has then shown the failure itself, and the status
    // carries only refusals of the rule or the library.
    aArgs.SetStatus(status);
  } else if (TheModel->RenameLibItem(TheCurrentName, name, status) && CommitChange(transaction))
    TheCurrentName = name;
  else if (!status.IsNull())
    aArgs.SetStatus(status);
}

// Open with nothing selected does nothing, as Delete does: no row, no
// window.
void WexWrp::OpenDefaultToolOnCurrentLibItem(WexCBArgs& aArgs)
{
  if (TheCurrentItem.IsNull())
    return;
  OrkTransaction transaction(ModelDatabase());
  WexHandle widget;
  aArgs.GetValue(widget);
  if (WexTools())
    WexTools()->OpenToolOn(TheCurrentItem, widget);
}

void WexWrp::OpenToolOnCurrentLibItem(WexCBArgs&)
{
  WexError("WexWrp::OpenToolOnCurrentLibItem not impl.");
}

void WexWrp::Children(WexCBArgs& aArgs)
{
  OrkHandleOrkTmpArray children;
  if (!TheModel.IsNull()) {
    OrkTransaction transaction(ModelDatabase());
    TheModel->GetAssocs(WexAssocChild, children);
  }
  // Without a model the answer is an empty list, not an unanswered call.
  aArgs.SetObjects(children);
}

void WexWrp::AccessAttribute(WexModelOrkHandle& aModel, WexCBArgs& aArgs, bool aSet)
{
  OrkDString name;
  if (!aArgs.GetArgs(0, name)) {
    WexError("No attribute name given...");
    return;
  }
  // The transaction belongs to the database of the model passed in, which may be the selected item
  // instead of TheModel.
  OrkTransaction transaction(aModel.Database());
  if (aSet)
    aModel->SetAttribute(name, aArgs);
  else
    aModel->GetAttribute(name, aArgs);
  // The model reports failure through the status in the arguments. A null status counts as
  // success; one that is not OK is logged, and a set is then not committed. A get never commits.
  WexHandle held;
  aArgs.GetStatus(held);
  WexStatusWexHandle status;
  status.AssignIfOfType(held);
  if (!status.IsNull() && !status->IsOk())
    WexError(aSet ? "Error in set attribute." : "Error in get attribute.");
  else if (aSet)
    CommitChange(transaction);
}

void WexWrp::GetAttribute(WexCBArgs& aArgs)
{
  if (!TheModel.IsNull())
    AccessAttribute(TheModel, aArgs, false);
}

void WexWrp::SetAttribute(WexCBArgs& aArgs)
{
  if (!TheModel.IsNull())
    AccessAttribute(TheModel, aArgs, true);
}

void WexWrp::GetCurrentItemAttr(WexCBArgs& aArgs)
{
  if (!TheCurrentItem.IsNull())
    AccessAttribute(TheCurrentItem, aArgs, false);
}

void WexWrp::SetCurrentItemAttr(WexCBArgs& aArgs)
{
  if (!TheCurrentItem.IsNull())
    AccessAttribute(TheCurrentItem, aArgs, true);
}

void WexWrp::RefreshAttributes()
{
  if (!TheLibProtocol)
    return;
  // The aspects are collected once, from the first item selected, and reused for later selections.
  // Until an item has been selected the list is empty and the loop below notifies nothing.
  if (!TheAspectsCollected && !TheCurrentItem.IsNull()) {
    WexActGetAspects aspects;
    aspects.SetIdList(TheAttrAspects);
    TheCurrentItem->ForEachAssoc(aspects, WexAssocAttribute);
    TheAspectsCollected = true;
  }
  for (int i = 0; i < TheAttrAspects.Size(); i++)
    NotifyChanged(TheAttrAspects[i]);
}
