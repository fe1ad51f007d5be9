/*
 * Fills the held list widget from the answer of its list callback, which has to be resolved before
 * the first update asks it.
 */
#include "WexViewXmList.h"

#include "WexCBArgs.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexWidXmList.h"

WEX_PROVIDER(WexViewXmList)

void WexViewXmList::SetListUpdateCB(const WexCBDescr& aCallback)
{
  Resolve(TheListCB, aCallback);
}

bool WexViewXmList::TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback)
{
  static const WexUpdateSetter<WexViewXmList> setters[] = {{WexUpdateCB::List, &WexViewXmList::SetListUpdateCB}};
  return WexTakeUpdateCB(*this, setters, aKind, aCallback) || WexView::TakeUpdateCB(aKind, aCallback);
}

void WexViewXmList::Update()
{
  WexCBArgs args;
  if (!Ask(TheListCB, args)) {
    WexError("No callback for WexViewList...");
    return;
  }
  WexHandle held;
  GetWidget(held);
  WexWidXmListWexHandle list;
  // A held widget of another type leaves this handle null, and the items fetched below are then
  // dropped.
  list.AssignIfOfType(held);
  OrkDStringOrkTmpArray items;
  args.GetValueList(items);
  if (!list.IsNull())
    list->SetItems(items, args.ShownValue());
}
