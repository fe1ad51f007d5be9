/*
 * Describes a row-column by its type, orientation, packing and radio behaviour, and creates it
 * with its children through CreateManager. The table also keeps records from before the packing
 * and radio fields readable.
 */
#include "WexDescrXmRowColumn.h"

#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmRowColumn, WexDescrXmManager);

namespace {
// Lies outside the packing values 1 to 3, so it can't be mistaken for a choice. The packing is
// sent only when it differs from this default; otherwise Motif picks the packing that suits the
// type.
const int PackingNotSet = -9999;
const WexWord Types[] = {
  {"XmWORK_AREA", 0}, {"XmMENU_BAR", 1}, {"XmMENU_PULLDOWN", 2}, {"XmMENU_POPUP", 3}, {"XmMENU_OPTION", 4}};
const WexWord Packings[] = {{"XmPACK_TIGHT", 1}, {"XmPACK_COLUMN", 2}, {"XmPACK_NONE", 3}};
const WexWordTable TypeWords = WEX_WORD_TABLE(Types, 0, "Unknown value for rowColumnType.");
const WexWordTable PackingWords = WEX_WORD_TABLE(Packings, 3, "Unknown value for packing (see documentation).");
} // namespace

// Place(-1) moves the type ahead among the resources without changing its place in the record. A
// record of version 0 holds only orientation and type; the rows marked Since(1) then keep their
// defaults, such as one column and radioAlwaysOne true.
WEX_DESCR_FIELDS_DEFINE(WexDescrXmRowColumn, WexDescrXmManager)

// The packing and the radio behaviour came with the first version.
WEX_FIELD_TABLE(WexDescrXmRowColumn, 1, nullptr, nullptr, false, nullptr,
  {
    WEX_FIELD(TheOrientation).Default(1).Key("orientation", &WexOrientationVertical).Res(XmNorientation, WexAs::UChar),
    WEX_FIELD(TheType).Key("rowColumnType", &TypeWords).Res(XmNrowColumnType, WexAs::UChar).Place(-1),
    WEX_FIELD(ThePacking).Default(PackingNotSet).Key("packing", &PackingWords).Res(XmNpacking, WexAs::UChar, WexWhen::NotDefault).Since(1),
    WEX_FIELD(TheNumColumns).Default(1).Key("numColumns").Res(XmNnumColumns, WexAs::Short).Since(1),
    WEX_FIELD(TheRadioAlwaysOne).Default(true).Key("radioAlwaysOne").Res(XmNradioAlwaysOne, WexAs::Flag).Since(1),
    WEX_FIELD(TheRadioBehavior).Key("radioBehavior").Res(XmNradioBehavior, WexAs::Flag).Since(1),
  })

void WexDescrXmRowColumn::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateManager("WexWidXmRowColumn", aParent, aOut);
}
