/*
 * A change notice enters at UpdateForAspect(), which refreshes the sensitivity, calls Update() if
 * the aspect concerns the view, and passes the notice on to the child views. What a view shows
 * comes from named callbacks: ResolveCallback() turns a name into a callback by way of the wrapper
 * and the controller, and Ask() calls it. The wrapper must therefore be reachable before a
 * callback is resolved.
 */
#include "WexView.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexWidShell.h"
#include "WexWrpBase.h"

WEX_PROVIDER(WexView)

void WexView::SetUpdateAspects(const OrkDStringOrkTmpArray& aNames)
{
  // An unknown name is reported and left out; the names after it are still taken.
  for (int i = 0; i < aNames.Size(); i++) {
    WexId id;
    id.SetByName(aNames[i]);
    if (id == WexIdUndefined)
      WexError("Illegal aspect %s.\n", static_cast<const char*>(aNames[i]));
    else
      TheUpdateAspects.Append(id);
  }
}

// The parent runs this whole search itself, so the children of an ancestor's wrapper are tried
// before those of the view's own wrapper. The out handle's class decides what matches, and it
// stays null when nothing does.
void WexView::GetWrapper(WexHandle& aOut)
{
  aOut.Release();
  aOut.AssignIfOfType(TheWrapper);
  if (aOut.IsNull() && HasParent()) {
    WexViewWexHandle parent;
    WexHandle scratch;
    parent.AssignIfOfType(GetParent(scratch));
    if (!parent.IsNull())
      parent->GetWrapper(aOut);
  }
  for (int i = 0; aOut.IsNull() && !TheWrapper.IsNull() && i < TheWrapper->NumberOfChildren(); i++) {
    WexHandle child;
    aOut.AssignIfOfType(TheWrapper->GetChild(i, child));
  }
}

// Without a callback or a widget the sensitivity is left as it is.
void WexView::UpdateSensitivity()
{
  WexCallback* callback = TheQuerySensitiveCB.GetCallback();
  WexWidCoreWexHandle widget = TheWidget;
  if (!callback || widget.IsNull())
    return;
  WexCBArgs args;
  TheQuerySensitiveCB.FillArgs(args);
  callback->Call(args);
  bool sensitive = false;
  widget->SetSensitive(args.GetBoolValue(sensitive));
}

bool WexView::ListensTo(const WexId& aAspect) const
{
  for (int i = 0; i < TheUpdateAspects.Size(); i++)
    if (TheUpdateAspects[i] == aAspect)
      return true;
  return false;
}

// A view whose widget is gone (a row of a window being rebuilt, deleted in
// a later pass) has nothing to show: a notice queued before its tool closed
// passes it by.
void WexView::UpdateForAspect(const WexId& aAspect)
{
  WexWidCoreWexHandle widget = TheWidget;
  if (widget.IsNull() || widget->GetWidget() == nullptr)
    return;
  // The logger's window comes to the front even when its view does not listen to the aspect.
  if (aAspect == WexIdAspectLogger && widget->IsOfType("WexWidTopLevel")) {
    widget->Map();
    widget->Raise();
  }
  UpdateSensitivity();
  bool always = aAspect == WexIdAspectInitialize || aAspect == WexIdAspectDestruct;
  if (always || ListensTo(aAspect)) {
    // A trace line of the logger's own aspect would write to the logger again.
    if (aAspect != WexIdAspectLogger)
      WexTrace(1, "%s updating due to aspect %s.", ClassName(), aAspect.GetName());
    Update();
  }
  // The children get the notice whether or not this view listened to it. The loop runs after
  // Update(), so child views added there are reached in the same pass.
  for (int i = 0; i < NumberOfChildren(); i++) {
    WexViewWexHandle child;
    WexHandle scratch;
    child.AssignIfOfType(GetChild(i, scratch));
    if (!child.IsNull())
      child->UpdateForAspect(aAspect);
  }
}

void WexView::SetQuerySensitiveCB(const WexCBDescr& aCallback)
{
  // An empty descriptor replaces the old one without a look-up, which would report the missing
  // name as an error.
  TheQuerySensitiveCB.Copy(aCallback);
  if (!TheQuerySensitiveCB.IsEmpty())
    TheQuerySensitiveCB.SetCallback(ResolveCallback(TheQuerySensitiveCB.GetName()));
}

// The controller is asked first, then the wrapper, then the view itself, so a controller's
// callback hides one of the same name further on. A missing controller is reported but does not
// end the search; a missing wrapper does, even if the controller knows the name.
WexCallback* WexView::ResolveCallback(const OrkDString& aName)
{
  WexWrpBaseWexHandle wrapper;
  GetWrapper(wrapper);
  if (wrapper.IsNull()) {
    WexError("No wrapper created for view...");
    return nullptr;
  }
  if (aName.IsEmpty()) {
    WexError("No callback defined for view...");
    return nullptr;
  }
  WexCallback* found = nullptr;
  if (TheController.IsNull())
    WexError("No controller for view...");
  else
    found = TheController->FindCallback(aName);
  if (!found)
    found = wrapper->FindCallback(aName);
  if (!found)
    found = FindCallback(aName);
  if (!found)
    WexError("Callback '%s' may not be resolved for view...", static_cast<const char*>(aName));
  return found;
}

bool WexView::Resolve(WexCBDescr& aDescr, const WexCBDescr& aCallback)
{
  aDescr.Copy(aCallback);
  aDescr.SetCallback(ResolveCallback(aDescr.GetName()));
  return aDescr.IsResolved();
}

bool WexView::Ask(const WexCBDescr& aDescr, WexCBArgs& aArgs)
{
  // Callers read their answers from the block only after true; on false no callback has written to
  // it.
  if (!aDescr.IsResolved())
    return false;
  aDescr.FillArgs(aArgs);
  aDescr.GetCallback()->Call(aArgs);
  return true;
}
