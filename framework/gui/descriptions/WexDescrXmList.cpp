/*
 * Describes a list through a field table, a storing function for the sort mode and the setters
 * called in InitWidget. Scroll bar policy, size policy and font travel as resources, while the
 * click and update callbacks and the sort mode go to the widget object once it exists. The sort
 * mode is stored in two forms, chosen by the record's version.
 */
#include "WexDescrXmList.h"

#include "WexWidXmList.h"
#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmList, WexDescrXmPrimitive);

namespace {
// The words true and false stand beside the modes: true means ascending (1) and false means none
// (0).
const WexWord Sorts[] = {{"none", 0}, {"false", 0}, {"ascending", 1}, {"true", 1}, {"descending", 2}};
const WexWord SizePolicies[] = {{"XmVARIABLE", 0}, {"XmCONSTANT", 1}, {"XmRESIZE_IF_POSSIBLE", 2}};
const WexWord ScrollBarPolicies[] = {{"XmSTATIC", 0}, {"XmAS_NEEDED", 1}};
// Spelled out because it sets a fifth member, for which the macro takes no argument.
const WexWordTable SortWords = {Sorts, sizeof Sorts / sizeof Sorts[0], 0, "Unknown value.", true};
const WexWordTable SizePolicyWords = WEX_WORD_TABLE(SizePolicies, 1, "Unknown value.");
const WexWordTable ScrollBarWords = WEX_WORD_TABLE(ScrollBarPolicies, 1, "Unknown value.");
} // namespace

WEX_DESCR_FIELDS_DEFINE(WexDescrXmList, WexDescrXmPrimitive)

namespace {
// Before the three sort modes a flag said ascending or not.
void StoreSort(OrkSaveDevice& aDevice, int& aSort, short aVersion)
{
  if (aVersion >= 2) {
    // The attribute works on a long while the field is an int, so the value is copied in before
    // the call and back after it; this serves a device that reads as well as one that writes.
    long sort = aSort;
    aDevice.Attribute("( OrkEnum) TheListSort", sort);
    aSort = static_cast<int>(sort);
  } else {
    // A record of version 1 holding true gives 1, ascending, and one holding false gives 0,
    // unsorted.
    bool sorted = aSort != 0;
    aDevice.Attribute("SortFlag", sorted);
    aSort = sorted ? 1 : 0;
  }
}
} // namespace

// The font came with the second version. The selection is always single.
WEX_FIELD_TABLE(WexDescrXmList, 2, "WexViewXmList", "WexCntr", false,
  [](D&, WexWidgetResources& aResources) {
    // Set here and not as a field, so no key in this table can change it.
    aResources.Add(XmNselectionPolicy, static_cast<unsigned char>(XmSINGLE_SELECT));
  },
  {
    WEX_FIELD(TheCBListSglClick).Key("ListSglClickCB"),
    WEX_FIELD(TheCBListDblClick).Key("ListDblClickCB"),
    WEX_FIELD(TheCBListUpdate).Key("ListUpdateCB"),
    WEX_FIELD(TheListSort).Key("ListSort", &SortWords).StoredBy([](OrkSaveDevice& aDevice, D& aList, short aVersion) {
      StoreSort(aDevice, aList.TheListSort, aVersion);
    }),
    WEX_FIELD(TheScrollBarPolicy).Default(1).Key("scrollBarDisplayPolicy", &ScrollBarWords).Res(XmNscrollBarDisplayPolicy, WexAs::UChar).Place(1),
    WEX_FIELD(TheSizePolicy).Default(1).Key("listSizePolicy", &SizePolicyWords).Res(XmNlistSizePolicy, WexAs::UChar),
    WEX_FIELD(TheFontList).Key("fontList").Res(XmNfontList, WexAs::Font).Place(1).Since(1),
  },
  -1)

void WexDescrXmList::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget("WexWidXmList", aParent, aOut);
}

bool WexDescrXmList::InitWidget(WexHandle& aWidget)
{
  WexDescrXmPrimitive::InitWidget(aWidget);
  WexIfWidgetOf<WexWidXmListWexHandle>(aWidget, [this](auto& aList) {
    // The callbacks are passed on even when empty, unlike those of the label.
    aList->SetSglClickCB(TheCBListSglClick);
    aList->SetDblClickCB(TheCBListDblClick);
    aList->SetListUpdateCB(TheCBListUpdate);
    // The sort mode has no resource in the table, so this call is what brings it to the widget.
    aList->SetSort(TheListSort);
  });
  return true;
}
