// The descriptions of the Motif multi-line text and one-line text field.
// Their text comes from the text-update callback through the view, and an
// edit goes back through the losing-focus callback.
#ifndef WEXDESCRXMTEXT_H
#define WEXDESCRXMTEXT_H

#include "WexDescrXmPrimitive.h"

// The font and the four callbacks that both text kinds share, stored in
// the same order by both.
class WexTextDescrParts
{
public:
  bool ReadKey(QamLexStream& aStream);
  // The font from the first version on, then the callbacks.
  void Store(OrkSaveDevice& aDevice, short aVersion);
  void Init(WexHandle& aWidget);
  void AddFontList(WexWidgetResources& aResources) { WexAddFontList(aResources, TheFontList); }

private:
  OrkDString TheFontList;
  WexCBDescr TheCBTextUpdate;
  WexCBDescr TheCBTextGet;
  WexCBDescr TheCBLosingFocus;
  WexCBDescr TheCBQueryEditable;
};

class WexDescrXmText : public WexDescrXmPrimitive
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmText();
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

private:
  int TheEditMode;
  bool TheEditableFlag;
  bool TheWordWrapFlag;
  bool TheScrollHorizontal;
  bool TheScrollVertical;
  bool TheScrollLeftSide;
  bool TheScrollTopSide;
  WexTextDescrParts TheParts;
};

ORK_DECLARE_HANDLE(WexDescrXmText, WexDescrXmPrimitiveOrkHandle);

class WexDescrXmTextField : public WexDescrXmPrimitive
{
  ORK_PERSISTENT_DECLARE;

public:
  WexDescrXmTextField();
  void Attributes(OrkSaveDevice& aDevice) override;
  void Create(WexHandle& aParent, WexHandle& aOut) override;
  bool InitWidget(WexHandle& aWidget) override;
  void FillResources(WexWidgetResources& aResources) override;

protected:
  bool ReadOwnKey(QamLexStream& aStream) override;

private:
  int TheNumbOfColumns;
  bool TheEditableFlag;
  WexTextDescrParts TheParts;
};

ORK_DECLARE_HANDLE(WexDescrXmTextField, WexDescrXmPrimitiveOrkHandle);

#endif
