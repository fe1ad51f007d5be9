/*
 * Opens windows and popups from descriptions that the setup manager finds by name. OpenMatched and
 * OpenLegal start from a model: FindMatches gives them the tool matches, and for a match they
 * accept they create its wrapper, set the model on it and pass both to Open. OpenPopup is a path
 * of its own beside Open. Both lend the wrapper to the description, let it create the widget,
 * initialize the view and only then add the result to the manager's tool list. A lost display
 * stops both before any description is looked up.
 */
#include "WexToolOpener.h"

#include "WexActFindToolMatch.h"
#include "WexDescr.h"
#include "WexDescrCore.h"
#include "WexDescrShell.h"
#include "WexDescrStartup.h"
#include "WexDescrToolMatch.h"
#include "WexIdDefs.h"
#include "WexMonitor.h"
#include "WexSetupManager.h"
#include "WexSetupTransaction.h"
#include "WexStatus.h"
#include "WexToolManager.h"
#include "WexView.h"
#include "WexWidComposite.h"
#include "WexWrp.h"

#include "OrkDString.h"

WexToolOpener::WexToolOpener(WexToolManager& aManager) : TheManager(aManager) {}

// The status lives only for this call: it is created, given its one parameter, shown and deleted
// here. A null aParent sends it to the application shell.
void WexToolOpener::ShowError(const WexId& aId, const char* aParameter, const char* aValue, WexHandle& aParent)
{
  WexStatusWexHandle status;
  status.Create();
  status->SetId(aId);
  status->SetSeverity(WexSeverity::Error);
  status->AddParameter(aParameter, aValue);
  if (aParent.IsNull())
    TheManager.ShowStatusOnAppShell(status);
  else
    TheManager.ShowStatus(status, aParent);
  status.Delete();
}

// A refusal names the window as its user knows it, by its title; a tool
// without one by its name.
void WexToolOpener::ShowAccessDenied(const WexDescrOrkHandle& aDescr, const char* aName, WexHandle& aParent)
{
  WexDescrShellOrkHandle shell;
  WexOrkAssignIfOfType(shell, aDescr);
  OrkDString shown = aName;
  if (!shell.IsNull() && !shell->Title().IsEmpty())
    shown = shell->Title();
  ShowError(WexIdErrAccessDenied, "Id", shown, aParent);
}

// Takes over aWrapper: on failure it is deleted here, so callers such as OpenMatched and OpenLegal
// do no cleanup of their own. aOut is released first and stays null unless the description creates
// something.
bool WexToolOpener::Open(const char* aName, WexHandle& aWrapper, WexHandle& aParent, WexHandle& aOut)
{
  OrkRequire(!aWrapper.IsNull(), "!aWrp.IsNull( )");
  aOut.Release();
  if (TheManager.IsDisplayLost()) {
    aWrapper.Delete();
    return false;
  }
  bool result = false;
  WexSetupTransaction transaction;
  WexDescrOrkHandle descr;
  WexHandle none;
  if (!WexSetupMgr->GetToolDescr(aName, descr)) {
    ShowError(WexIdErrToolDescrNotFound, "ToolName", aName, none);
  } else {
    WexTrace(4, "Open tool type: %s", descr->ClassName());
    WexDescrCoreOrkHandle core;
    WexOrkAssignIfOfType(core, descr);
    // Only descriptions derived from WexDescrCore have an access check; for others core stays null
    // and the opening goes on.
    if (!core.IsNull() && !core->CheckAccess()) {
      ShowAccessDenied(descr, aName, aParent);
    } else {
      WexWidCompositeWexHandle parent;
      parent.AssignIfOfType(aParent);
      if (!parent.IsNull()) {
        OrkDString base, name;
        descr->GetWidgetName(base);
        parent->NewChildName(base, name);
        descr->SetWidgetName(name);
      }
      descr->SetWrapper(aWrapper);
      descr->Create(aParent, aOut);
      // The name derived for this parent is cleared again once the widget exists. Left in place,
      // it would be the base name of the next opening that gets the same description object.
      descr->SetWidgetName("");
      WexWidCoreWexHandle tool;
      tool.AssignIfOfType(aOut);
      WexDescrStartupOrkHandle startup;
      WexOrkAssignIfOfType(startup, descr);
      if (!tool.IsNull()) {
        result = true;
        WexWrpWexHandle wrapper = aWrapper;
        wrapper->SetTool(tool);
        // A new tool has no window yet: only the busy pointer of the event
        // that opened it shows, and none is left behind with -nwc.
        if (TheManager.UsesBusyCursor())
          tool->SetPointerCursor(WexWatchCursor);
        // The view is initialized before the tool is listed and before Realize makes its window.
        // Listing also counts the tool as opened, and from then on the manager ends the program
        // once no active tool is left.
        tool->UpdateView(WexIdAspectInitialize);
        TheManager.AddToolToList(tool);
        tool->SetManagedTree(true);
        tool->Realize();
        TheLastTool = tool;
        WexTrace(4, "Open tool: %s on wrapper %s", aName, aWrapper->ClassName());
      } else if (!startup.IsNull()) {
        // A startup description yields no tool widget, so its own result decides. The wrapper is
        // deleted even on success, as no tool was set on it.
        result = startup->FetchResult();
        aWrapper.Delete();
      } else {
        ShowError(WexIdErrCannotOpenTool, "ToolName", aName, none);
      }
    }
  }
  // The description only lent its widget name for the creation.
  transaction.Commit();
  if (!result)
    aWrapper.Delete();
  return result;
}

// The matches by class or base class; stored models then keep only the
// matches that name their own class.
void WexToolOpener::FindMatches(OrkHandle& aModel, WexHandle* aTModel, OrkHandleOrkTmpArray& aOut)
{
  WexModelOrkHandle library;
  WexSetupMgr->GetMatchingLib(library);
  if (library.IsNull())
    return;
  // Only a stored model is tested for null here; a given aTModel takes precedence and aModel is
  // then ignored, which is why OpenMatched can pass an empty handle.
  if (!aTModel && aModel.IsNull()) {
    WexError("Cannot find toolmatch for NULL model.");
    return;
  }
  OrkDStringOrkTmpArray names;
  WexActFindToolMatch find;
  find.SetNameList(names);
  find.SetScope(library);
  if (aTModel)
    find.SetTModel(*aTModel);
  else
    find.SetModel(aModel);
  library->ForEachLibItem(find);
  for (int i = 0; i < names.Size(); i++) {
    OrkHandle item;
    library->GetLibItemQuiet(names[i], item);
    OrkRequire(!item.IsNull(), "!aMatch.IsNull( )");
    WexDescrToolMatchOrkHandle match = item;
    bool exact = false;
    // For a transient model the left side is already true, so Matches is not called and base class
    // matches stay in. A stored model needs both a match and exact set: one accepted with exact
    // still false is dropped.
    if (aTModel || (match->Matches(aModel, exact) && exact))
      aOut.Append(match);
  }
}

// Tries every match, so one model may open several tools. One of aModel and aTModel must be given.
// The result tells whether matches were found, not whether a tool opened: two matches for a stored
// model that both fail give the no-editor error and true.
bool WexToolOpener::OpenMatched(OrkHandle* aModel, WexHandle* aTModel, WexHandle& aStatusWidget,
                                WexHandle& aParent)
{
  WexSetupTransaction transaction;
  TheLastTool.Release();
  OrkHandleOrkTmpArray matches;
  OrkHandle noModel;
  FindMatches(aModel ? *aModel : noModel, aTModel, matches);
  int opened = 0;
  for (int i = 0; i < matches.Size(); i++) {
    WexDescrToolMatchOrkHandle match = matches[i];
    OrkDString wrapperType, toolName;
    match->GetWrpType(wrapperType);
    match->GetToolName(toolName);
    // A stored model opened without a parent gets top-level tools only; other matches are passed
    // over without a message. Transient models are not filtered this way.
    if (aModel && aParent.IsNull() && !IsToolOfType(toolName, "WexDescrTopLevel"))
      continue;
    WexWrpWexHandle wrapper;
    if (!wrapper.CanCreate(wrapperType)) {
      ShowError(WexIdErrCannotCreateObject, "ObjectType", wrapperType, aStatusWidget);
      continue;
    }
    wrapper.Create(wrapperType);
    if (aModel)
      wrapper->SetModel(*aModel);
    else
      wrapper->SetTModel(*aTModel);
    WexHandle out;
    if (Open(toolName, wrapper, aParent, out))
      opened++;
    TheLastTool = out;
  }
  // A stored model counts successful openings, a transient one only the matches found.
  bool noEditor = aModel ? opened == 0 : matches.Size() == 0;
  if (noEditor) {
    // A null stored model does get here, since FindMatches returns no matches for it, so its class
    // name must not be asked for.
    const char* type = aModel ? (aModel->IsNull() ? "" : (*aModel)->ClassName()) : (*aTModel)->ClassName();
    ShowError(WexIdErrNoEditorFound, "ModelType", type, aStatusWidget);
  }
  return matches.Size() > 0;
}

// The first match whose tool name is legal settles the result, in the order of the matches and not
// of aLegalTools. With matches A, C, B and legal tools B, C, A is skipped and C is tried; B is not
// tried even if C fails.
bool WexToolOpener::OpenLegal(OrkHandle& aModel, const OrkDStringOrkTmpArray& aLegalTools, WexHandle& aParent)
{
  OrkHandleOrkTmpArray matches;
  FindMatches(aModel, nullptr, matches);
  for (int i = 0; i < matches.Size(); i++) {
    WexDescrToolMatchOrkHandle match = matches[i];
    OrkDString tool, type;
    match->GetToolName(tool);
    bool legal = false;
    for (int j = 0; j < aLegalTools.Size() && !legal; j++)
      legal = aLegalTools[j] == tool;
    if (!legal)
      continue;
    match->GetWrpType(type);
    WexWrpWexHandle wrapper;
    if (!wrapper.CanCreate(type))
      return false;
    wrapper.Create(type);
    wrapper->SetModel(aModel);
    WexHandle out;
    return Open(tool, wrapper, aParent, out);
  }
  return false;
}

// An unknown name also gives false, without a message.
bool WexToolOpener::IsToolOfType(const char* aName, const char* aClassName)
{
  WexSetupTransaction transaction;
  WexDescrOrkHandle descr;
  return WexSetupMgr->GetToolDescr(aName, descr) && descr->IsOfType(aClassName);
}

// Unlike Open, this leaves aWrapper undeleted when it fails, and it does not change TheLastTool.
// Without aParent the application shell stands in.
bool WexToolOpener::OpenPopup(const char* aName, WexHandle& aWrapper, WexHandle& aParent, WexHandle& aOut)
{
  OrkRequire(!aWrapper.IsNull(), "!aWrp.IsNull( )");
  if (TheManager.IsDisplayLost())
    return false;
  WexWidCoreWexHandle parent;
  parent.AssignIfOfType(aParent.IsNull() ? TheManager.AppShell() : aParent);
  WexHandle popupParent;
  // The popup may be created under another widget than parent; errors and the view's wrapper still
  // come from parent itself.
  if (!parent->FindManagedWidget(popupParent))
    popupParent = parent;
  WexSetupTransaction transaction;
  WexDescrOrkHandle descr;
  if (!WexSetupMgr->GetToolDescr(aName, descr)) {
    ShowError(WexIdErrToolDescrNotFound, "ToolName", aName, parent);
    return false;
  }
  WexTrace(4, "Open popup type: %s", descr->ClassName());
  WexDescrCoreOrkHandle core;
  WexOrkAssignIfOfType(core, descr);
  if (!core.IsNull() && !core->CheckAccess()) {
    ShowAccessDenied(descr, aName, parent);
    return false;
  }
  WexHandle viewHandle, parentWrapper;
  parent->GetView(viewHandle);
  WexViewWexHandle view = viewHandle;
  if (!view.IsNull())
    view->GetWrapper(parentWrapper);
  // A parent the caller has already set on the wrapper is kept; otherwise the wrapper of the
  // parent's view, if there is one, becomes its parent.
  if (!aWrapper->HasParent() && !parentWrapper.IsNull())
    aWrapper->SetParent(parentWrapper);
  descr->SetWrapper(aWrapper);
  descr->CreatePopup(popupParent, aOut);
  WexWrpWexHandle wrapper = aWrapper;
  wrapper->SetTool(aOut);
  WexWidCoreWexHandle popup;
  popup.AssignIfOfType(aOut);
  if (popup.IsNull()) {
    ShowError(WexIdErrCannotOpenPopup, "ToolName", aName, parent);
    return false;
  }
  popup->UpdateView(WexIdAspectInitialize);
  TheManager.AddToolToList(popup);
  popup->SetManagedTree(true);
  WexTrace(4, "Open popup: %s on wrapper %s", aName, aWrapper->ClassName());
  transaction.Commit();
  return true;
}
