// What the widgets, views and controllers know of a tool's wrapper: the
// callbacks it publishes (FindCallback), the view it passes changes to and
// the hook that fetches its own model. Every wrapper is a WexWrp, the only
// class derived from this one; a handle of this type takes exactly the
// objects a wrapper handle takes.
#ifndef WEXWRPBASE_H
#define WEXWRPBASE_H

#include "WexObject.h"

class WexWrpBase : public WexObject
{
public:
  WEX_TYPE_NAMES(WexWrpBase, WexObject)
  virtual void SetView(const WexHandle& aView) = 0;
  // A hook for wrappers that fetch their own model when opened by name.
  virtual void AttachOwnModel() {}
};

WEX_DECLARE_HANDLE(WexWrpBase, WexHandle);

// Makes a wrapper of the type; false, with an error logged, when there is
// no such type or it is not a wrapper of the handle's class.
bool WexCreateWrapper(const char* aType, WexWrpBaseWexHandle& aOut);

#endif
