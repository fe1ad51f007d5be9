// The description of the Motif list: its items come from the list-update
// callback through the view, clicks go to the click callbacks.
#ifndef WEXDESCRXMLIST_H
#define WEXDESCRXMLIST_H

#include "WexDescrFields.h"
#include "WexDescrXmPrimitive.h"

class WexDescrXmList : public WexDescrXmPrimitive
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmList);

public:
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;

private:
  WexCBDescr TheCBListSglClick;
  WexCBDescr TheCBListDblClick;
  WexCBDescr TheCBListUpdate;
  int TheListSort;
  int TheScrollBarPolicy;
  int TheSizePolicy;
  OrkDString TheFontList;
};

ORK_DECLARE_HANDLE(WexDescrXmList, WexDescrXmPrimitiveOrkHandle);

#endif
