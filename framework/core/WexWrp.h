// The wrapper base that binds a model to a tool window and publishes the
// methods its descriptions call. What runs without a display is here: the
// callback lookup through the wrapper's family; the graphical layer adds the
// model binding, the views and the tool.
#ifndef WEXWRP_H
#define WEXWRP_H

#include "WexObject.h"

class WexWrp : public WexObject
{
public:
  WexWrp();
  WEX_TYPE_NAMES(WexWrp, WexObject)

  // Own callbacks, then the parent's lookup, then each child's in order;
  // null while a lookup of this wrapper is already running, so that parents
  // and children that ask each other end.
  WexCallback* FindCallback(const OrkDString& aName) override;

private:
  bool TheLookupRunning;
};

WEX_DECLARE_HANDLE(WexWrp, WexHandle);

#endif
