/*
 * Ties a controller to its wrapper and view, and turns callback names into callbacks. Names are
 * looked up in the controller, then its view, then the wrapper found by GetWrapper.
 * ExpandCallbacks uses that lookup to replace %name% marks in a text with the values the callbacks
 * return.
 */
#include "WexCntr.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexView.h"
#include "WexWidCore.h"
#include "WexWrpBase.h"

#include <memory>

WEX_PROVIDER(WexCntr)

WexCntr::~WexCntr()
{
  TheWrapper.Delete();
}

void WexCntr::GetWrapper(WexHandle& aOut)
{
  aOut.Release();
  aOut.AssignIfOfType(TheWrapper);
  // The parent call runs this same search, so a parent's view is asked before this controller's
  // own view.
  if (aOut.IsNull() && HasParent()) {
    WexCntrWexHandle parent;
    WexHandle scratch;
    parent.AssignIfOfType(GetParent(scratch));
    if (!parent.IsNull())
      parent->GetWrapper(aOut);
  }
  WexViewWexHandle view = TheView;
  if (aOut.IsNull() && !view.IsNull())
    view->GetWrapper(aOut);
}

WexCallback* WexCntr::ResolveCallback(const OrkDString& aName)
{
  WexWrpBaseWexHandle wrapper;
  GetWrapper(wrapper);
  // The wrapper is required up front, so even a name this controller knows itself resolves to null
  // without one.
  if (wrapper.IsNull()) {
    WexError("No wrapper created for cntr...");
    return nullptr;
  }
  if (aName.IsEmpty()) {
    WexError("No callback defined for cntr...");
    return nullptr;
  }
  WexCallback* found = FindCallback(aName);
  if (!found && !TheView.IsNull())
    found = TheView->FindCallback(aName);
  if (!found)
    found = wrapper->FindCallback(aName);
  if (!found)
    WexError("Callback '%s' may not be resolved for cntr...", static_cast<const char*>(aName));
  return found;
}

bool WexCntr::ExpandCallbacks(OrkDString& aText)
{
  bool result = true;
  int replacements = 0;
  while (ExpandOnce(aText, replacements, result))
    ;
  return result;
}

bool WexCntr::ExpandOnce(OrkDString& aText, int& aReplacements, bool& aResult)
{
  OrkDString name;
  bool open = false;
  for (const char* c = aText; *c; c++) {
    // ExpandCallbacks carries the count across passes: eleven replacements go through and the next
    // pass stops, so a value that contains its own mark cannot expand forever.
    if (aReplacements > 10) {
      WexError("To many replacements in string.");
      return false;
    }
    if (*c != '%' && !open)
      continue;
    if (*c == '%' && !open) {
      open = true;
      continue;
    }
    if (*c != '%') {
      name += *c;
      continue;
    }
    std::unique_ptr<WexCallback> callback(ResolveCallback(name));
    if (!callback) {
      WexError("Callback %s not resolved.", static_cast<const char*>(name));
      aResult = false;
      name += '%';
      continue;
    }
    WexCBArgs args;
    callback->Call(args);
    OrkDString value;
    args.GetValue(value);
    // For "a%X%b" the name collected is X and the pattern "%X%". Replace changes the text that c
    // points into, so the scan ends here and the caller starts a new pass, which also expands
    // marks inside the value.
    OrkDString pattern = OrkDString("%") + name + "%";
    aText.Replace(pattern, value);
    aReplacements++;
    return true;
  }
  return false;
}

void WexCntr::GetWidget(WexHandle& aOut) const
{
  aOut.Release();
  WexViewWexHandle view = TheView;
  if (!view.IsNull())
    view->GetWidget(aOut);
}

bool WexCntr::CallingPopup(WexCBArgs& aArgs, WexHandle& aOut)
{
  WexHandle held;
  aArgs.GetValue(held);
  WexWidCoreWexHandle widget;
  widget.AssignIfOfType(held);
  // The calling widget itself counts if it is a popup. Running out of parents leaves the handle
  // null, and so the result false.
  while (!widget.IsNull() && !widget->IsPopup()) {
    WexHandle parent;
    widget.AssignIfOfType(widget->GetParent(parent));
  }
  aOut = widget;
  return !widget.IsNull();
}

void WexCntr::PopdownDialog(WexCBArgs& aArgs)
{
  WexHandle held;
  if (!CallingPopup(aArgs, held))
    return;
  WexWidCoreWexHandle widget = held;
  widget->Popdown();
  widget->Destroy();
  widget.Delete();
}
