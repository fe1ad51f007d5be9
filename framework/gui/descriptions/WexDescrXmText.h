// The descriptions of the Motif multi-line text and one-line text field.
// Their text comes from the text-update callback through the view, and an
// edit goes back through the losing-focus callback.
#ifndef WEXDESCRXMTEXT_H
#define WEXDESCRXMTEXT_H

#include "WexDescrFields.h"
#include "WexDescrXmPrimitive.h"

class WexDescrXmText : public WexDescrXmPrimitive
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmText);

public:
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;

private:
  int TheEditMode;
  bool TheEditableFlag;
  bool TheWordWrapFlag;
  bool TheScrollHorizontal;
  bool TheScrollVertical;
  bool TheScrollLeftSide;
  bool TheScrollTopSide;
  // The font and the four callbacks that both text kinds share, stored in
  // the same order by both.
  OrkDString TheFontList;
  WexCBDescr TheCBTextUpdate;
  WexCBDescr TheCBTextGet;
  WexCBDescr TheCBLosingFocus;
  WexCBDescr TheCBQueryEditable;
};

ORK_DECLARE_HANDLE(WexDescrXmText, WexDescrXmPrimitiveOrkHandle);

class WexDescrXmTextField : public WexDescrXmPrimitive
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmTextField);

public:
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;

private:
  int TheNumbOfColumns;
  bool TheEditableFlag;
  OrkDString TheFontList;
  WexCBDescr TheCBTextUpdate;
  WexCBDescr TheCBTextGet;
  WexCBDescr TheCBLosingFocus;
  WexCBDescr TheCBQueryEditable;
};

ORK_DECLARE_HANDLE(WexDescrXmTextField, WexDescrXmPrimitiveOrkHandle);

#endif
