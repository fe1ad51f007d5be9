// What a widget knows of its controllers (WexCntr, the only class derived
// from this one): the view and wrapper they are set up with, and the
// nearest wrapper, whose callbacks a widget looks up after theirs. A handle
// of this type takes exactly the objects a controller handle takes.
#ifndef WEXCNTRBASE_H
#define WEXCNTRBASE_H

#include "WexObject.h"

class WexCntrBase : public WexObject
{
public:
  WEX_TYPE_NAMES(WexCntrBase, WexObject)
  virtual void SetView(WexHandle& aView) = 0;
  virtual void SetWrapper(WexHandle& aWrapper) = 0;
  // The nearest wrapper of the out handle's class.
  virtual void GetWrapper(WexHandle& aOut) = 0;
};

WEX_DECLARE_HANDLE(WexCntrBase, WexHandle);

#endif
