#include "WexDescrXmList.h"

#include "WexWidXmList.h"
#include "WexWidgetResources.h"
#include "WexWordTable.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexDescrXmList, WexDescrXmPrimitive);

namespace {
const short ListVersion = 2;
const WexWord Sorts[] = {{"none", 0}, {"false", 0}, {"ascending", 1}, {"true", 1}, {"descending", 2}};
const WexWord SizePolicies[] = {{"XmVARIABLE", 0}, {"XmCONSTANT", 1}, {"XmRESIZE_IF_POSSIBLE", 2}};
const WexWord ScrollBarPolicies[] = {{"XmSTATIC", 0}, {"XmAS_NEEDED", 1}};
const WexWordTable SortWords = {Sorts, sizeof Sorts / sizeof Sorts[0], 0, "Unknown value.", true};
const WexWordTable SizePolicyWords = WEX_WORD_TABLE(SizePolicies, 1, "Unknown value.");
const WexWordTable ScrollBarWords = WEX_WORD_TABLE(ScrollBarPolicies, 1, "Unknown value.");
} // namespace

WexDescrXmList::WexDescrXmList() : TheListSort(0), TheScrollBarPolicy(1), TheSizePolicy(1)
{
  SetDefView("WexViewXmList");
  SetDefController("WexCntr");
}

// Before the three sort modes a flag said ascending or not; the font came
// with the second version.
void WexDescrXmList::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmList");
  WexDescrXmPrimitive::Attributes(aDevice);
  short version = ListVersion;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheCBListSglClick", TheCBListSglClick);
  aDevice.Attribute("TheCBListDblClick", TheCBListDblClick);
  aDevice.Attribute("TheCBListUpdate", TheCBListUpdate);
  if (version >= 2) {
    long sort = TheListSort;
    aDevice.Attribute("( OrkEnum) TheListSort", sort);
    TheListSort = static_cast<int>(sort);
  } else {
    bool sorted = TheListSort != 0;
    aDevice.Attribute("SortFlag", sorted);
    TheListSort = sorted ? 1 : 0;
  }
  aDevice.Attribute("TheScrollBarPolicy", TheScrollBarPolicy);
  aDevice.Attribute("TheSizePolicy", TheSizePolicy);
  if (version >= 1)
    aDevice.Attribute("TheFontList", TheFontList);
  if (version < ListVersion)
    Update();
  aDevice.EndClass();
}

bool WexDescrXmList::ReadOwnKey(QamLexStream& aStream)
{
  const WexIntKey keys[] = {{"ListSort", &TheListSort, &SortWords},
                            {"listSizePolicy", &TheSizePolicy, &SizePolicyWords},
                            {"scrollBarDisplayPolicy", &TheScrollBarPolicy, &ScrollBarWords}};
  if (WexReadIntKey(aStream, keys))
    return true;
  if (IsKey(aStream, "ListSglClickCB"))
    TheCBListSglClick.ReadSource(aStream);
  else if (IsKey(aStream, "ListDblClickCB"))
    TheCBListDblClick.ReadSource(aStream);
  else if (IsKey(aStream, "ListUpdateCB"))
    TheCBListUpdate.ReadSource(aStream);
  else if (IsKey(aStream, "fontList"))
    ReadString(aStream, TheFontList);
  else
    return false;
  return true;
}

void WexDescrXmList::Create(WexHandle& aParent, WexHandle& aOut)
{
  CreateOwnWidget("WexWidXmList", aParent, aOut);
}

bool WexDescrXmList::InitWidget(WexHandle& aWidget)
{
  WexDescrXmPrimitive::InitWidget(aWidget);
  WexWidXmListWexHandle list;
  list.AssignIfOfType(aWidget);
  if (list.IsNull())
    return true;
  list->SetSglClickCB(TheCBListSglClick);
  list->SetDblClickCB(TheCBListDblClick);
  list->SetListUpdateCB(TheCBListUpdate);
  list->SetSort(TheListSort);
  return true;
}

void WexDescrXmList::FillResources(WexWidgetResources& aResources)
{
  WexDescrXmPrimitive::FillResources(aResources);
  aResources.Add(XmNselectionPolicy, static_cast<unsigned char>(XmSINGLE_SELECT));
  aResources.Add(XmNlistSizePolicy, static_cast<unsigned char>(TheSizePolicy));
  aResources.Add(XmNscrollBarDisplayPolicy, static_cast<unsigned char>(TheScrollBarPolicy));
  WexAddFontList(aResources, TheFontList);
}
