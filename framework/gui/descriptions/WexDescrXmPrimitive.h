// The base of the descriptions of the simple Motif widgets (labels,
// buttons, separators, lists, texts): foreground colour, shadow and
// highlight thickness. They hold no children and are initialised by the
// composite that creates them, after all its children exist.
#ifndef WEXDESCRXMPRIMITIVE_H
#define WEXDESCRXMPRIMITIVE_H

#include "WexDescrCore.h"
#include "WexDescrFields.h"

class WexDescrXmPrimitive : public WexDescrCore
{
  WEX_DESCR_KIND_DECLARE(WexDescrXmPrimitive);

  OrkDString TheForeground;
  int TheShadowThickness;
  int TheHighlightThickness;
};

ORK_DECLARE_HANDLE(WexDescrXmPrimitive, WexDescrCoreOrkHandle);

// The pixel of the colour name, when a name is given.
void WexAddColour(WexWidgetResources& aResources, const char* aResource, const OrkDString& aColour);
// The font list of the alias, when an alias is given and it loads.
void WexAddFontList(WexWidgetResources& aResources, const OrkDString& aAlias);

#endif
