/*
 * Fills a Motif list with texts, remembers the chosen one and turns clicks into callbacks.
 * SetItems rebuilds TheItems and, from it, TheStrings, so an index means the same row in both and
 * is one less than Motif's position. The selection is held as a text in TheSelection, not as an
 * index, so it outlives a refill. Clicks reach SingleSelection and DefaultAction through static
 * callbacks that get the object as client data.
 */
#include "WexWidXmList.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexViewBase.h"

#include <Xm/List.h>

#include <algorithm>
#include <cstring>

WEX_PROVIDER(WexWidXmList)

WexWidXmList::~WexWidXmList()
{
  FreeItems();
}

// Motif's scrolled list: the list inside a scrolled window that takes the
// description's place and size, so that a list longer than its window gets
// a scrollbar and every item can be reached. Destroying the list destroys
// the window.
void WexWidXmList::Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources)
{
  WexWidCoreWexHandle parent = aParent;
  SetWidget(XmCreateScrolledList(parent->GetWidget(), const_cast<char*>(static_cast<const char*>(aName)),
                                 aResources.Args(), aResources.Count()));
  if (!GetWidget())
    return;
  Initialize(aName, aParent);
  XtAddCallback(GetWidget(), XmNsingleSelectionCallback, SingleSelectionCB, this);
  XtAddCallback(GetWidget(), XmNdefaultActionCallback, DefaultActionCB, this);
  SetItems(OrkDStringOrkTmpArray());
}

Widget WexWidXmList::PlacedWidget() const
{
  return GetWidget() ? XtParent(GetWidget()) : nullptr;
}

void WexWidXmList::SetManaged(bool aManaged)
{
  WexWidXmPrimitive::SetManaged(aManaged);
  // The list is a child of the scrolled window and is created unmanaged, so it needs managing too
  // or the window would show empty.
  if (aManaged)
    XtManageChild(GetWidget());
}

void WexWidXmList::SingleSelectionCB(Widget, XtPointer aClient, XtPointer aCall)
{
  // Motif counts positions from 1, TheItems from 0: the first row arrives as 1 and becomes 0.
  static_cast<WexWidXmList*>(aClient)->SingleSelection(static_cast<XmListCallbackStruct*>(aCall)->item_position - 1);
}

void WexWidXmList::DefaultActionCB(Widget, XtPointer aClient, XtPointer aCall)
{
  static_cast<WexWidXmList*>(aClient)->DefaultAction(static_cast<XmListCallbackStruct*>(aCall)->item_position - 1);
}

void WexWidXmList::SetSglClickCB(const WexCBDescr& aCallback)
{
  TakeCallback(TheSglClickCB, aCallback);
}

void WexWidXmList::SetDblClickCB(const WexCBDescr& aCallback)
{
  TakeCallback(TheDblClickCB, aCallback);
}

void WexWidXmList::SetListUpdateCB(const WexCBDescr& aCallback)
{
  WexHandle held;
  if (!PassUpdateCB(WexUpdateCB::List, aCallback))
    WexError("List %s has no list view.", static_cast<const char*>(Name()));
}

void WexWidXmList::FreeItems()
{
  for (XmString text : TheStrings)
    XmStringFree(text);
  TheStrings.clear();
}

void WexWidXmList::SetItems(const OrkDStringOrkTmpArray& aTexts, const OrkDString& aShown)
{
  FreeItems();
  XmListDeleteAllItems(RequireWidget());
  TheItems.clear();
  if (aTexts.Size() == 0)
    return;
  for (int i = 0; i < aTexts.Size(); i++)
    TheItems.push_back(aTexts[i]);
  // The order is by bytes, so "Zoo" comes before "apple". Indexes given to callbacks follow this
  // sorted order, not that of aTexts.
  if (TheSort == SortAscending || TheSort == SortDescending) {
    bool ascending = TheSort == SortAscending;
    std::stable_sort(TheItems.begin(), TheItems.end(), [ascending](const OrkDString& a, const OrkDString& b) {
      int order = strcmp(a, b);
      return ascending ? order < 0 : order > 0;
    });
  }
  for (const OrkDString& text : TheItems)
    TheStrings.push_back(WexCreateXmString(text));
  XmListAddItems(RequireWidget(), TheStrings.data(), static_cast<int>(TheStrings.size()), 0);
  // The first row equal to the remembered text is selected again, and aShown is then ignored. A
  // text missing from the new items stays in TheSelection and is selected again once a later
  // refill brings it back.
  for (size_t i = 0; i < TheItems.size() && !TheSelection.IsEmpty(); i++) {
    if (TheItems[i] == TheSelection) {
      XmListSelectPos(RequireWidget(), static_cast<int>(i) + 1, False);
      ShowPosition(static_cast<int>(i));
      return;
    }
  }
  ShowPosition(PlaceOf(aShown));
}

// Gives the row of the text or, in a sorted list, the row where it would stand: with b, d, f
// ascending, "c" gives 1 and "z" the last row, 2. An empty text, or one not found in an unsorted
// list, gives -1, which ShowPosition ignores.
int WexWidXmList::PlaceOf(const OrkDString& aText) const
{
  if (aText.IsEmpty())
    return -1;
  for (size_t i = 0; i < TheItems.size(); i++) {
    int order = strcmp(TheItems[i], aText);
    bool after = (TheSort == SortAscending && order > 0) || (TheSort == SortDescending && order < 0);
    if (order == 0 || after)
      return static_cast<int>(i);
  }
  return TheSort == SortNone ? -1 : static_cast<int>(TheItems.size()) - 1;
}

void WexWidXmList::ShowPosition(int aIndex)
{
  if (aIndex < 0)
    return;
  int visible = 1;
  XtVaGetValues(RequireWidget(), XmNvisibleItemCount, &visible, nullptr);
  int count = static_cast<int>(TheItems.size());
  // Puts the row near the middle without scrolling past either end. With 30 items and 10 visible,
  // index 20 gives top 16 and index 28 gives 21, the last full page; a list shorter than its
  // window gives 1.
  int top = std::max(1, std::min(aIndex + 1 - visible / 2, count - visible + 1));
  XmListSetPos(RequireWidget(), top);
}

void WexWidXmList::Select(int aIndex)
{
  TheSelection = TheItems[aIndex];
  // False keeps Motif from calling the selection callback, which would lead back into
  // SingleSelection.
  XmListSelectPos(RequireWidget(), aIndex + 1, False);
}

void WexWidXmList::FillArgs(WexCBArgs& aArgs, const WexCBDescr& aDescr, int aIndex)
{
  aDescr.FillArgs(aArgs);
  // Reads TheSelection, so callers update the selection before they fill the arguments.
  aArgs.SetValue(TheSelection);
  aArgs.SetIntValue(aIndex);
  WexHandle self;
  aArgs.SetValue(0, This(self));
}

void WexWidXmList::SingleSelection(int aIndex)
{
  if (!TheSglClickCB.IsResolved() || aIndex < 0 || aIndex >= static_cast<int>(TheItems.size()))
    return;
  // A click on the selected row clears the selection; the callback then gets an empty value but
  // still the index of the clicked row.
  if (TheItems[aIndex] == TheSelection) {
    TheSelection = "";
    XmListDeselectAllItems(RequireWidget());
  } else {
    Select(aIndex);
  }
  WexCBArgs args;
  FillArgs(args, TheSglClickCB, aIndex);
  TheSglClickCB.GetCallback()->Call(args);
}

void WexWidXmList::DefaultAction(int aIndex)
{
  if (!TheDblClickCB.IsResolved() || aIndex < 0 || aIndex >= static_cast<int>(TheItems.size()))
    return;
  // Selects without toggling, so the row ends up selected even if the first click of the pair
  // cleared it.
  Select(aIndex);
  WexCBArgs args;
  FillArgs(args, TheDblClickCB, aIndex);
  // Both callbacks share one set of arguments, filled from the double-click description, so the
  // second sees what the first left in them.
  if (TheSglClickCB.IsResolved())
    TheSglClickCB.GetCallback()->Call(args);
  TheDblClickCB.GetCallback()->Call(args);
  ShowStatus(args);
}
