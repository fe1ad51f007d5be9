// The base of the transient models that tools show: ordinary framework
// objects whose changes reach their wrappers at once, without the queue of
// the stored models.
#ifndef WEXTMODEL_H
#define WEXTMODEL_H

#include "WexObject.h"

class WexId;
class WexStatusWexHandle;

class WexTModel : public WexObject
{
public:
  WEX_TYPE_NAMES(WexTModel, WexObject)

  // Passes the aspect to every wrapper registered for this model now.
  void NotifyChanged(const WexId& aAspect);
  // A new status with the id.
  void CreateStatus(const WexId& aId, WexStatusWexHandle& aStatus);
};

WEX_DECLARE_HANDLE(WexTModel, WexHandle);

#endif
