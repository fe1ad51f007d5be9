// The descriptions of the Motif multi-line text and one-line text field.
// Their text comes from the text-update callback through the view, and an
// edit goes back through the losing-focus callback.
#ifndef WEXDESCRXMTEXT_H
#define WEXDESCRXMTEXT_H

#include "WexDescrFields.h"
#include "WexDescrXmPrimitive.h"

// What both text kinds share: the font and the four callbacks (stored by
// each kind's own table, in the same order), their creation and the handing
// of the callbacks to the widget. Not a stored class of its own: a record
// goes from the kind straight to the primitive.
class WexDescrXmTextCommon : public WexDescrXmPrimitive
{
public:
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;

protected:
  virtual const char* WidgetType() const = 0;

  OrkDString TheFontList;
  WexCBDescr TheCBTextUpdate;
  WexCBDescr TheCBTextGet;
  WexCBDescr TheCBLosingFocus;
  WexCBDescr TheCBQueryEditable;
};

class WexDescrXmText : public WexDescrXmTextCommon
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmText);

protected:
  const char* WidgetType() const override { return "WexWidXmText"; }

private:
  int TheEditMode;
  bool TheEditableFlag;
  bool TheWordWrapFlag;
  bool TheScrollHorizontal;
  bool TheScrollVertical;
  bool TheScrollLeftSide;
  bool TheScrollTopSide;
};

ORK_DECLARE_HANDLE(WexDescrXmText, WexDescrXmPrimitiveOrkHandle);

// "password = true;" makes a password field, which shows a star per
// character and never holds the typed text where it could be selected.
class WexDescrXmTextField : public WexDescrXmTextCommon
{
  WEX_DESCR_FIELDS_DECLARE(WexDescrXmTextField);

public:
  bool InitWidget(WexHandle& aWidget) override;

protected:
  const char* WidgetType() const override { return "WexWidXmTextField"; }

private:
  int TheNumbOfColumns;
  bool TheEditableFlag;
  bool ThePasswordFlag;
};

ORK_DECLARE_HANDLE(WexDescrXmTextField, WexDescrXmPrimitiveOrkHandle);

#endif
