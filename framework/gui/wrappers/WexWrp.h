// The wrapper stands between one tool window and the data it shows: it holds
// the model, hears the model's changes through the tool manager and passes
// them to its view, brackets callbacks in transactions on the model's
// database and publishes its methods under callback names.
#ifndef WEXWRP_H
#define WEXWRP_H

#include "WexModel.h"
#include "WexObject.h"
#include "WexWrpBase.h"

class OrkDatabase;
class OrkRefusal;
class OrkTransaction;
class WexCBArgs;

class WexWrp : public WexWrpBase
{
public:
  WexWrp();
  ~WexWrp() override;
  WEX_TYPE_NAMES(WexWrp, WexWrpBase)

  // Own callbacks, then the parent's lookup, then each child's in order;
  // null while a lookup of this wrapper is already running, so that parents
  // and children that ask each other end.
  WexCallback* FindCallback(const OrkDString& aName) override;
  // Moves the tool manager's registration from the old model to this one.
  virtual void SetModel(const OrkHandle& aModel);
  virtual void SetTModel(const WexHandle& aModel);
  // The wrapper also hears the changes of a model it does not show.
  void RegisterModel(const OrkHandle& aModel);
  // Destruct closes the tool; every other aspect goes to the view, which
  // refreshes inside a transaction on the model's database.
  virtual void NotifyChanged(const WexId& aAspect);
  // May the tool close? The base clears the status and agrees.
  virtual bool CanClose(WexHandle& aStatus);
  // Before the tool closes, or the program ends, at a person's request:
  // the person decides what becomes of work the tool has not stored; true
  // when the tool may go. The base has no such work.
  virtual bool SettleUnsaved() { return true; }
  // The program ends with nobody to ask (a signal, a lost display): work
  // not stored is kept where it replaces nothing, and the log says where.
  virtual void KeepUnsaved() {}

  // The library-item protocol (a library model whose selected item a child
  // wrapper edits) and the attribute protocol.
  // The rule of a name given to an item (made or renamed) that the list
  // adds to its library's; by default any name the library takes.
  virtual OrkRefusal CheckNewItemName(const OrkDString& aName);
  // An item made by the list is in its library, in the change that made it
  // (CreateLibItem); by default nothing more comes with it.
  virtual void TakeNewItem(OrkHandle& aItem);
  virtual void CreateLibItem(WexCBArgs& aArgs);
  virtual void SetLibSelection(WexCBArgs& aArgs);
  virtual void HasLibSelection(WexCBArgs& aArgs);
  virtual void GetLibItemList(WexCBArgs& aArgs);
  virtual void CurrentLibItem(WexCBArgs& aArgs);
  virtual void DeleteCurrentLibItem(WexCBArgs& aArgs);
  virtual void RenameCurrentLibItem(WexCBArgs& aArgs);
  virtual void OpenDefaultToolOnCurrentLibItem(WexCBArgs& aArgs);
  virtual void OpenToolOnCurrentLibItem(WexCBArgs& aArgs);
  virtual void Children(WexCBArgs& aArgs);
  virtual void GetAttribute(WexCBArgs& aArgs);
  virtual void SetAttribute(WexCBArgs& aArgs);
  virtual void GetCurrentItemAttr(WexCBArgs& aArgs);
  virtual void SetCurrentItemAttr(WexCBArgs& aArgs);
  // Notifies the aspects of the current item's attributes.
  virtual void RefreshAttributes();

  // A child wrapper of the type edits the selected item.
  void InitLibProtocol(const char* aItemWrapperType);
  void RegisterLibCallbacks();
  void InitAttrProtocol();
  void GetModel(WexModelOrkHandle& aOut) const { aOut = TheModel; }
  // The model through the typed handle of its class; false when there is
  // none.
  template <class Handle>
  bool GetModelAs(Handle& aOut) const
  {
    aOut = TheModel;
    return !aOut.IsNull();
  }
  void GetCurrentItem(WexModelOrkHandle& aOut) const { aOut = TheCurrentItem; }
  void CurrentLibItemName(OrkDString& aOut) const { aOut = TheCurrentName; }
  // The item (null for none) becomes the current one, also of the child wrappers.
  void SelectLibItem(const OrkHandle& aItem, const OrkDString& aName);
  // Published as "WexUpdateTool", "WexOpenDefaultTool" and "WexModel".
  void UpdateAll(WexCBArgs& aArgs);
  void OpenDefaultTool(WexCBArgs& aArgs);
  void Model(WexCBArgs& aArgs);
  void OpenDefaultToolOn(OrkHandle& aModel);
  void OpenToolOn(const OrkDString& aToolName, WexHandle& aWrapper);
  // Ends a callback's change: commits it and, when it could not be stored
  // (a database opened read-only says why), or the database takes no more
  // changes after it, shows the error dialog (which says that the change is
  // not stored, or that only the next open can tell, and why no more are)
  // and lets the views show the stored state again. True when the change is
  // stored. A transaction that changed nothing (a read) is left to end
  // without a commit, and shows nothing.
  bool CommitChange(OrkTransaction& aTransaction);
  // The error dialog of a change refused or not stored, over the window
  // of the wrapper (GetWindowTool), with
  // the one parameter when a name is given; then the views show the stored
  // state again.
  void ShowRefusal(const WexId& aId, const char* aParameter = nullptr, const OrkDString& aValue = "");
  // The same for a rule's refusal, in its own words.
  void ShowRefusal(const OrkRefusal& aRefusal);
  // Whether a field's change stands: a model's refusal goes back in the
  // callback's status, in its own words, and the field under aAspect gets
  // the stored value back.
  bool Takes(const OrkRefusal& aRefusal, WexCBArgs& aArgs, const WexId& aAspect);
  // The database of the model, or null.
  OrkDatabase* ModelDatabase();
  void CreateStatus(const WexId& aId, WexHandle& aOut);
  void SetView(const WexHandle& aView) override { TheView = aView; }
  // The own view, else the parent wrapper's.
  void GetView(WexHandle& aOut) const;
  void GetOwnView(WexHandle& aOut) const { aOut = TheView; }
  void SetTool(const WexHandle& aTool) { TheTool = aTool; }
  void GetTool(WexHandle& aOut) const { aOut = TheTool; }
  // The own tool, else the parent wrapper's.
  void GetWindowTool(WexHandle& aOut) const;
  // A refresh of the aspect at every idle timeout.
  void AddIdleAction(const WexId& aAspect);

private:
  // Shows the status in the error dialog over the window; then the views
  // show the stored state again.
  void ShowError(WexHandle aStatus);
  // The member's handle of this wrapper, else of the nearest parent
  // wrapper that has one.
  void OwnOrInherited(WexHandle WexWrp::*aMember, WexHandle& aOut) const;
  // The model's or the current item's attribute named by argument 0.
  void AccessAttribute(WexModelOrkHandle& aModel, WexCBArgs& aArgs, bool aSet);

  WexModelOrkHandle TheModel;
  WexHandle TheTModel;
  WexHandle TheView;
  WexHandle TheTool;
  WexModelOrkHandle TheCurrentItem;
  OrkDString TheCurrentName;
  WexIdOrkTmpArray TheAttrAspects;
  WexHandleOrkTmpArray TheIdleActions;
  bool TheLibProtocol;
  bool TheAspectsCollected;
  bool TheLookupRunning;
};

WEX_DECLARE_HANDLE(WexWrp, WexWrpBaseWexHandle);

#endif
