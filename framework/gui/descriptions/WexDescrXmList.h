// The description of the Motif list: its items come from the list-update
// callback through the view, clicks go to the click callbacks.
#ifndef WEXDESCRXMLIST_H
#define WEXDESCRXMLIST_H

#include "WexDescrXmPrimitive.h"

class WexDescrXmList : public WexDescrXmPrimitive
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmList();
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;
  // Single selection always.
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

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
