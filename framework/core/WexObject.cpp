#include "WexObject.h"

#include "WexAction.h"
#include "WexCallback.h"
#include "WexCBArgs.h"
#include "WexMonitor.h"
#include "WexToolLink.h"

#include "OrkDString.h"
#include "OrkMonitor.h"

#include <cstring>

namespace {
// The queue of the deferred deletion. Made on first use and never destroyed,
// so that objects released during static destruction still find it.
WexObjectPtrOrkTmpArray& PendingObjects()
{
  static WexObjectPtrOrkTmpArray* thePending = new WexObjectPtrOrkTmpArray;
  return *thePending;
}

// More replacements than this in one text mean callbacks that answer with
// placeholders of each other.
const int MaxReplacements = 10;
} // namespace

bool WexStrEqual(const char* aFirst, const char* aSecond)
{
  return strcmp(aFirst, aSecond) == 0;
}

WexObject::WexObject() : TheQueueState(NotQueued) {}

WexObject::~WexObject()
{
  // An object destroyed outside a deletion pass (a local, a member) must not
  // stay queued; from here on no released handle may queue it again.
  if (TheQueueState == QueuedReleased || TheQueueState == QueuedDeleted) {
    WexObjectPtrOrkTmpArray& pending = PendingObjects();
    for (int i = 0; i < pending.Size(); i++)
      if (pending[i] == this)
        pending[i] = nullptr;
  }
  TheQueueState = Destroying;
  DeleteChildren();
  TheParent.Release();
  for (int i = 0; i < TheCallbacks.Size(); i++)
    delete TheCallbacks[i];
  // No handle may be left pointing at freed memory.
  NullRefHandles();
}

const char* WexObject::ClassName() const
{
  return "WexObject";
}

bool WexObject::IsOfType(const char* aName) const
{
  return WexStrEqual(aName, "WexObject");
}

WexHandle& WexObject::This(WexHandle& aOut)
{
  aOut.SetObject(this);
  return aOut;
}

WexHandle WexObject::GetHandle()
{
  WexHandle handle;
  handle.SetObject(this);
  return handle;
}

// ---- deferred deletion ----

void WexObject::QueueForDeletion(QueueState aReason)
{
  if (TheQueueState == Destroying)
    return;
  // Queued once only: a Delete after a release upgrades the entry in place.
  // A released object asks for a deletion pass as a deleted one does, so
  // that none waits for some later Delete elsewhere.
  if (TheQueueState == NotQueued) {
    PendingObjects().Append(this);
    WexScheduleDeletion();
  }
  if (TheQueueState != QueuedDeleted)
    TheQueueState = aReason;
}

bool DeletePendingObjects()
{
  WexObjectPtrOrkTmpArray& pending = PendingObjects();
  int n = pending.Size();
  if (n == 0)
    return true;
  for (int i = 0; i < n; i++) {
    WexObject* object = pending[i];
    pending[i] = nullptr;
    if (!object)
      continue;
    // Released objects that were handed out again since are alive after all.
    if (object->TheQueueState == WexObject::QueuedReleased && object->NumberOfRefHandles() > 0) {
      object->TheQueueState = WexObject::NotQueued;
      continue;
    }
    WexTrace(2, "(%d)Delete object: %s %p", i, object->ClassName(), static_cast<void*>(object));
    object->TheQueueState = WexObject::Destroying;
    object->NullRefHandles();
    delete object;
  }
  int m = 0;
  for (int i = n; i < pending.Size(); i++)
    if (pending[i])
      pending[m++] = pending[i];
  pending.SetSize(m);
  return m == 0;
}

int WexNumberOfPendingObjects()
{
  return PendingObjects().Size();
}

// ---- handle bookkeeping ----

void WexObject::AddRefHandle(WexHandle* aHandle)
{
  aHandle->TheSlot = TheRefHandles.Size();
  TheRefHandles.Append(aHandle);
}

// The last handle takes the place of the one that goes.
void WexObject::RemoveRefHandle(WexHandle* aHandle)
{
  int slot = aHandle->TheSlot, last = TheRefHandles.Size() - 1;
  OrkRequire(slot >= 0 && slot <= last && TheRefHandles[slot] == aHandle, "the handle is registered here");
  TheRefHandles[slot] = TheRefHandles[last];
  TheRefHandles[slot]->TheSlot = slot;
  TheRefHandles.SetSize(last);
  aHandle->TheSlot = -1;
}

void WexObject::NullRefHandles()
{
  for (int i = 0; i < TheRefHandles.Size(); i++) {
    TheRefHandles[i]->TheObject = nullptr;
    TheRefHandles[i]->TheSlot = -1;
  }
  TheRefHandles.SetSize(0);
}

int WexObject::NumberOfRefHandles() const
{
  return TheRefHandles.Size();
}

// ---- children and parent ----

int WexObject::FindChild(const WexHandle& aChild) const
{
  for (int i = 0; i < TheChildren.Size(); i++)
    if (TheChildren[i] == aChild)
      return i;
  return -1;
}

void WexObject::AddChild(WexHandle& aChild)
{
  if (FindChild(aChild) >= 0)
    return;
  OrkRequire(!aChild->HasParent(), "!aChild->HasParent( )");
  TheChildren.Append(aChild);
  This(aChild->TheParent);
}

void WexObject::RemoveChild(WexHandle& aChild)
{
  int i = FindChild(aChild);
  if (i < 0)
    return;
  // Keep the child alive while it is unlinked: the entry may be its last handle.
  WexHandle child = aChild;
  int last = TheChildren.Size() - 1;
  TheChildren[i] = TheChildren[last];
  TheChildren.SetSize(last);
  child->TheParent.Release();
}

bool WexObject::HasChild(WexHandle& aChild) const
{
  return FindChild(aChild) >= 0;
}

void WexObject::SetParent(WexHandle& aParent)
{
  WexHandle self = GetHandle();
  if (HasParent()) {
    WexHandle oldParent = TheParent;
    oldParent->RemoveChild(self);
    TheParent.Release();
  }
  if (!aParent.IsNull())
    aParent->AddChild(self);
}

WexHandle& WexObject::GetParent(WexHandle& aOut) const
{
  aOut = TheParent;
  return aOut;
}

WexHandle& WexObject::GetChild(int aIndex, WexHandle& aOut) const
{
  aOut = TheChildren[aIndex];
  return aOut;
}

void WexObject::DeleteChildren()
{
  while (TheChildren.Size() > 0) {
    if (TheChildren[0].IsNull()) {
      int last = TheChildren.Size() - 1;
      TheChildren[0] = TheChildren[last];
      TheChildren.SetSize(last);
      continue;
    }
    WexHandle child = TheChildren[0];
    child->DeleteChildren();
    RemoveChild(child);
    child.Delete();
  }
  TheChildren.SetSize(0);
}

// ---- child walks ----

bool WexObject::VisitChild(WexAction& aAction, int aIndex, bool& aResult)
{
  if (aAction.ExecuteFailed) {
    aResult = false;
    return false;
  }
  if (aAction.StopTraversal)
    return false;
  // A deleted child leaves a null handle in its parent's list until the
  // list is compacted: it is no child any more.
  WexHandle child = TheChildren[aIndex];
  if (!child.IsNull())
    aAction.Execute(child);
  return true;
}

bool WexObject::ForEachChild(WexAction& aAction)
{
  bool result = aAction.CanExecute();
  if (!result)
    return false;
  WexHandle self = GetHandle();
  aAction.BeginChildren(self);
  for (int i = 0; i < TheChildren.Size() && VisitChild(aAction, i, result); i++) {
  }
  aAction.EndChildren(self);
  return result;
}

bool WexObject::ForEachChildBackward(WexAction& aAction)
{
  bool result = aAction.CanExecute();
  if (!result)
    return false;
  WexHandle self = GetHandle();
  aAction.BeginChildren(self);
  for (int i = TheChildren.Size() - 1; i >= 0; i--) {
    // Children may have left during a visit: stay inside the list.
    if (i >= TheChildren.Size())
      i = TheChildren.Size() - 1;
    if (i < 0 || !VisitChild(aAction, i, result))
      break;
  }
  aAction.EndChildren(self);
  return result;
}

// ---- callbacks ----

void WexObject::AddCallback(WexCallback* aCallback)
{
  TheCallbacks.Append(aCallback);
}

WexCallback* WexObject::FindCallback(const OrkDString& aName)
{
  for (int i = 0; i < TheCallbacks.Size(); i++)
    if (WexStrEqual(TheCallbacks[i]->GetName(), aName))
      return TheCallbacks[i]->Clone();
  if (HasParent()) {
    WexHandle parent = TheParent;
    return parent->FindCallback(aName);
  }
  return nullptr;
}

bool WexObject::ExpandCallbacks(OrkDString& aText)
{
  bool result = true;
  int replacements = 0;
  while (replacements <= MaxReplacements) {
    if (!ExpandOnce(aText, result))
      return result;
    replacements++;
  }
  // Checked before the next character is looked at, so only when text is left.
  if (!aText.IsEmpty())
    WexError("To many replacements in string.");
  return result;
}

// Replaces the first placeholder whose callback answers; false when the
// scan reached the end of the text without a replacement. A name no callback
// answers is reported and the scan goes on with a fresh name.
bool WexObject::ExpandOnce(OrkDString& aText, bool& aResult)
{
  OrkDString name;
  bool inside = false;
  for (int i = 0; i < aText.Length(); i++) {
    char c = aText[i];
    if (c != '%') {
      if (inside)
        name += c;
      continue;
    }
    if (!inside) {
      inside = true;
      continue;
    }
    inside = false;
    WexCallback* callback = FindCallback(name);
    if (!callback) {
      WexError("Callback %s not resolved.", static_cast<const char*>(name));
      aResult = false;
      name = "";
      continue;
    }
    WexCBArgs args;
    callback->Call(args);
    delete callback;
    OrkDString value;
    args.GetValue(value);
    OrkDString pattern;
    pattern.Format("%%%s%%", static_cast<const char*>(name));
    aText.Replace(pattern, value);
    return true;
  }
  return false;
}
