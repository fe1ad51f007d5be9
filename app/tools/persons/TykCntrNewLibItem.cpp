#include "TykCntrNewLibItem.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"
#include "WexStatus.h"

#include <memory>

WEX_PROVIDER(TykCntrNewLibItem)
WEX_CALLBACK(TykCntrNewLibItem, NewLibItem);

TykCntrNewLibItem::TykCntrNewLibItem()
{
  WexHandle self = GetHandle();
  AddCallback(new CBTykCntrNewLibItemNewLibItem(self, "TykNewLibItem"));
}

void TykCntrNewLibItem::NewLibItem(WexCBArgs& aArgs)
{
  WexHandle wrapper;
  GetWrapper(wrapper);
  // The found callback is a clone of the caller's.
  std::unique_ptr<WexCallback> create(wrapper.IsNull() ? nullptr : wrapper->FindCallback("WexCreateLibItem"));
  if (!create)
    return;
  create->Call(aArgs);
  WexHandle status;
  aArgs.GetStatus(status);
  if (status.IsNull())
    PopdownDialog(aArgs);
}
