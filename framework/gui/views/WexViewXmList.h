// The view of a list: its items from the list-update callback at every
// update.
#ifndef WEXVIEWXMLIST_H
#define WEXVIEWXMLIST_H

#include "WexView.h"

class WexViewXmList : public WexView
{
public:
  WEX_TYPE_NAMES(WexViewXmList, WexView)
  // Resolved now; an empty name is reported by the resolution.
  void SetListUpdateCB(const WexCBDescr& aCallback);
  bool TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback) override;
  // Without a callback the error is logged at every update and the items
  // stay.
  void Update() override;

private:
  WexCBDescr TheListCB;
};

WEX_DECLARE_HANDLE(WexViewXmList, WexViewWexHandle);

#endif
