// The base of every transient framework object: identity and lifetime
// through WexHandle, a tree of children with one parent, and named callbacks.
#ifndef WEXOBJECT_H
#define WEXOBJECT_H

#include "WexArrays.h"
#include "WexHandle.h"

class OrkDString;
class WexAction;
class WexCallback;

bool WexStrEqual(const char* aFirst, const char* aSecond);

// ClassName and IsOfType of a framework class: an object is of its own type
// and of every type on its chain of bases.
#define WEX_TYPE_NAMES(Class, Base)                                                    \
  const char* ClassName() const override { return #Class; }                            \
  bool IsOfType(const char* aName) const override                                      \
  {                                                                                    \
    return WexStrEqual(aName, #Class) || Base::IsOfType(aName);                        \
  }

class WexObject
{
public:
  WexObject();
  virtual ~WexObject();
  WexObject(const WexObject&) = delete;
  WexObject& operator=(const WexObject&) = delete;

  virtual const char* ClassName() const;
  virtual bool IsOfType(const char* aName) const;
  // A clone of the callback of that name, here or up the parent chain; the
  // caller owns it; null when none answers.
  virtual WexCallback* FindCallback(const OrkDString& aName);
  // Replaces every "%Name%" by the text value of the callback Name.
  virtual bool ExpandCallbacks(OrkDString& aText);

  WexHandle& This(WexHandle& aOut);
  WexHandle GetHandle();

  void SetParent(WexHandle& aParent);
  bool HasParent() const { return !TheParent.IsNull(); }
  WexHandle& GetParent(WexHandle& aOut) const;

  void AddChild(WexHandle& aChild);
  void RemoveChild(WexHandle& aChild);
  bool HasChild(WexHandle& aChild) const;
  void DeleteChildren();
  int NumberOfChildren() const { return TheChildren.Size(); }
  WexHandle& GetChild(int aIndex, WexHandle& aOut) const;
  // Runs the action on each child (not deeper); false when it failed.
  bool ForEachChild(WexAction& aAction);
  bool ForEachChildBackward(WexAction& aAction);

  // Takes ownership of the callback; it is deleted with this object.
  void AddCallback(WexCallback* aCallback);

  void AddRefHandle(WexHandle* aHandle);
  void RemoveRefHandle(WexHandle* aHandle);
  void NullRefHandles();
  int NumberOfRefHandles() const;

private:
  friend class WexHandle;
  friend bool DeletePendingObjects();
  // Where the object stands in the deferred deletion.
  enum QueueState { NotQueued, QueuedReleased, QueuedDeleted, Destroying };

  void QueueForDeletion(QueueState aReason);
  int FindChild(const WexHandle& aChild) const;
  // One step of a child walk; false when the walk ends there.
  bool VisitChild(WexAction& aAction, int aIndex, bool& aResult);
  bool ExpandOnce(OrkDString& aText, bool& aResult);

  WexHandlePtrOrkTmpArray TheRefHandles;
  WexHandleOrkTmpArray TheChildren;
  WexHandle TheParent;
  WexCallbackPtrOrkTmpArray TheCallbacks;
  QueueState TheQueueState;
};

// One deletion pass over the queued objects; true when none is left queued.
bool DeletePendingObjects();
// Number of objects waiting for the next pass.
int WexNumberOfPendingObjects();

#endif
