#include "TykCntrNewLibItem.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"
#include "WexStatus.h"

#include <memory>

WEX_PROVIDER(TykCntrNewLibItem)

TykCntrNewLibItem::TykCntrNewLibItem()
{
  WEX_CALLBACKS(TykCntrNewLibItem, WEX_ON("TykNewLibItem", NewLibItem));
}

void TykCntrNewLibItem::NewLibItem(WexCBArgs& aArgs)
{
  WexHandle wrapper;
  GetWrapper(wrapper);
  // The found callback is a clone of the caller's.
  std::unique_ptr<WexCallback> create(wrapper.IsNull() ? nullptr : wrapper->FindCallback("WexCreateLibItem"));
  if (!create)
    return;
  // "P1 " beside "P1" would look like the same item twice: the name goes
  // in without blanks around it, and collides when it is taken.
  OrkDString name;
  aArgs.GetTrimmedValue(name);
  aArgs.SetValue(name);
  create->Call(aArgs);
  WexHandle status;
  aArgs.GetStatus(status);
  if (status.IsNull())
    PopdownDialog(aArgs);
}
