/*
 * Describes a separator line by its style, orientation and margin. The values are all resources,
 * so creating the widget is the only step this class adds to the primitive.
 */
#include "WexDescrXmSeparator.h"

#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmSeparator, WexDescrXmPrimitive);

namespace {
// The numbers are Motif's own for XmNseparatorType. XmSHADOW_ETCHED_IN, 5, is the default of the
// field.
const WexWord SeparatorTypes[] = {{"XmSINGLE_LINE", 1},        {"XmDOUBLE_LINE", 2},      {"XmSINGLE_DASHED_LINE", 3},
                                  {"XmDOUBLE_DASHED_LINE", 4}, {"XmSHADOW_ETCHED_IN", 5}, {"XmSHADOW_ETCHED_OUT", 6}};
const WexWordTable SeparatorTypeWords = WEX_WORD_TABLE(SeparatorTypes, 5, "Unknown value for separator type.");
} // namespace

// The orientation defaults to 2, horizontal, whereas the menus and the row-column start from 1,
// vertical; it therefore uses the horizontal word table.
WEX_DESCR_FIELDS_DEFINE(WexDescrXmSeparator, WexDescrXmPrimitive)

WEX_FIELD_TABLE(WexDescrXmSeparator, 0, nullptr, nullptr, false, nullptr,
  {
    WEX_FIELD(TheSeparatorType).Default(5).Key("separatorType", &SeparatorTypeWords).Res(XmNseparatorType, WexAs::UChar),
    WEX_FIELD(TheOrientation).Default(2).Key("orientation", &WexOrientationHorizontal).Res(XmNorientation, WexAs::UChar),
    WEX_FIELD(TheMargin).Key("margin").Res(XmNmargin, WexAs::Dimension),
  })

void WexDescrXmSeparator::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget("WexWidXmSeparator", aParent, aOut);
}
