// The Motif list, scrolled: the texts its view fetches, sorted when asked, with one
// selected text kept across refreshes; a single click selects (or, on the
// selected item, deselects) and a double click is the default action, each
// reported to its callback.
#ifndef WEXWIDXMLIST_H
#define WEXWIDXMLIST_H

#include "WexCBDescr.h"
#include "WexWidXmPrimitive.h"

#include <Xm/Xm.h>

#include <vector>

class WexWidXmList : public WexWidXmPrimitive
{
public:
  enum Sort { SortNone = 0, SortAscending = 1, SortDescending = 2 };

  ~WexWidXmList() override;
  WEX_TYPE_NAMES(WexWidXmList, WexWidXmPrimitive)
  void Initiate(const OrkDString& aName, WexHandle& aParent, WexWidgetResources& aResources) override;
  // The scrolled window around the list.
  Widget PlacedWidget() const override;
  void SetManaged(bool aManaged) override;

  // Both resolved now through the widget's callback lookup.
  void SetSglClickCB(const WexCBDescr& aCallback);
  void SetDblClickCB(const WexCBDescr& aCallback);
  // Handed to the list view.
  void SetListUpdateCB(const WexCBDescr& aCallback);
  // Takes effect at the next SetItems.
  void SetSort(int aMode) { TheSort = aMode; }
  // Replaces the items and selects the remembered text again, without
  // calling back; an empty list keeps the remembered text. The list is
  // scrolled so that the selected item shows, else aShown or, in a sorted
  // list without it, the place where it would be.
  void SetItems(const OrkDStringOrkTmpArray& aTexts, const OrkDString& aShown = OrkDString());
  void SingleSelection(int aIndex);
  void DefaultAction(int aIndex);
  const OrkDString& Selection() const { return TheSelection; }

private:
  void FreeItems();
  void Select(int aIndex);
  // The position (from 0) of the text in the items, or in a sorted list of
  // the first item after it; -1 when it is empty or not there.
  int PlaceOf(const OrkDString& aText) const;
  // Scrolls the list so that the item at the position shows in its middle.
  void ShowPosition(int aIndex);
  void FillArgs(WexCBArgs& aArgs, const WexCBDescr& aDescr, int aIndex);
  static void SingleSelectionCB(Widget aWidget, XtPointer aClient, XtPointer aCall);
  static void DefaultActionCB(Widget aWidget, XtPointer aClient, XtPointer aCall);

  WexCBDescr TheSglClickCB;
  WexCBDescr TheDblClickCB;
  int TheSort = SortNone;
  std::vector<OrkDString> TheItems;
  OrkDString TheSelection;
  std::vector<XmString> TheStrings;
};

WEX_DECLARE_HANDLE(WexWidXmList, WexWidXmPrimitiveWexHandle);

#endif
