/*
 * Adds a dialog style to the manager's fields, translating the Motif names in the source to
 * numbers, and leaves the creation of the widget and its children to CreateManager.
 */
#include "WexDescrXmBulletinBoard.h"

#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmBulletinBoard, WexDescrXmManager);

namespace {
// Lies outside the listed styles 0 to 3, so a style that was not given differs from
// XmDIALOG_MODELESS, which is 0. The field table passes XmNdialogStyle on only when the value is
// not this one.
const int NotSet = -99;
// Two pairs share a number, 1 and 0, so the number alone does not give back the word that was
// read.
const WexWord DialogStyles[] = {{"XmDIALOG_SYSTEM_MODAL", 3},          {"XmDIALOG_PRIMARY_APPLICATION_MODAL", 1},
                                {"XmDIALOG_APPLICATION_MODAL", 1},     {"XmDIALOG_FULL_APPLICATION_MODAL", 2},
                                {"XmDIALOG_MODELESS", 0},              {"XmDIALOG_WORK_AREA", 0}};
const WexWordTable DialogStyleWords = WEX_WORD_TABLE(DialogStyles, NotSet, "Unknown value for dialog style.");
} // namespace

WEX_DESCR_FIELDS_DEFINE(WexDescrXmBulletinBoard, WexDescrXmManager)

// Its own resources first, then the manager's; the buttons of a dialog made
// of it never unmanage it.
WEX_FIELD_TABLE(WexDescrXmBulletinBoard, 0, nullptr, nullptr, true,
  [](D&, WexWidgetResources& aResources) { aResources.Add(XmNautoUnmanage, False); },
  {WEX_FIELD(TheDialogStyle).Default(NotSet).Key("dialogStyle", &DialogStyleWords).Res(XmNdialogStyle, WexAs::UChar, WexWhen::NotDefault)})

void WexDescrXmBulletinBoard::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateManager("WexWidXmBulletinBoard", aParent, aOut);
}
