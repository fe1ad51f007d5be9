/*
 * Declares an action that carries its target with it: Set must come before Execute, which
 * otherwise has no wrapper to notify.
 */
#ifndef WEXMGRACTIONNOTIFY_H
#define WEXMGRACTIONNOTIFY_H

#include "WexMgrAction.h"

// Passes one aspect to one wrapper.
class WexMgrActionNotify : public WexMgrAction
{
public:
  WEX_TYPE_NAMES(WexMgrActionNotify, WexMgrAction)
  bool Execute() override;
  void Set(const WexHandle& aWrapper, const WexId& aAspect);

private:
  WexHandle TheWrapper;
  WexId TheAspect;
};

WEX_DECLARE_HANDLE(WexMgrActionNotify, WexMgrActionWexHandle);

#endif
