/*
 * Keeps the wrapper and aspect given to Set, and Execute hands them to NotifyChanged, as
 * WexWrp::AddIdleAction sets up.
 */
#include "WexMgrActionNotify.h"

#include "WexProvider.h"
#include "WexWrp.h"

WEX_PROVIDER(WexMgrActionNotify)

void WexMgrActionNotify::Set(const WexHandle& aWrapper, const WexId& aAspect)
{
  TheWrapper = aWrapper;
  TheAspect = aAspect;
}

bool WexMgrActionNotify::Execute()
{
  WexWrpWexHandle wrapper = TheWrapper;
  if (!wrapper.IsNull())
    wrapper->NotifyChanged(TheAspect);
  return true;
}
