// The controller of the dialogs that add a person or a project to its
// list: "TykNewLibItem" (argument 0 the class) runs the list's creation and
// takes the dialog down once the item is there; a refused name keeps the
// dialog open with the error shown.
#ifndef TYKCNTRNEWLIBITEM_H
#define TYKCNTRNEWLIBITEM_H

#include "WexCntr.h"

class TykCntrNewLibItem : public WexCntr
{
public:
  TykCntrNewLibItem();
  WEX_TYPE_NAMES(TykCntrNewLibItem, WexCntr)
  void NewLibItem(WexCBArgs& aArgs);
};

WEX_DECLARE_HANDLE(TykCntrNewLibItem, WexCntrWexHandle);

#endif
