/*
 * Finds child widget objects by name and gives out unused names for new ones.
 */
#include "WexWidComposite.h"

WexWidComposite::~WexWidComposite()
{
  // Children go before the base destructor destroys this widget, and their Xt widgets with it.
  DeleteChildren();
}

bool WexWidComposite::FindChild(const OrkDString& aName, WexHandle& aOut) const
{
  aOut.Release();
  for (int i = 0; i < NumberOfChildren(); i++) {
    WexWidCoreWexHandle child;
    WexHandle scratch;
    child.AssignIfOfType(GetChild(i, scratch));
    if (!child.IsNull() && child->Name() == aName) {
      aOut = child;
      return true;
    }
  }
  return false;
}

void WexWidComposite::NewChildName(const OrkDString& aBase, OrkDString& aOut)
{
  WexHandle existing;
  aOut = aBase;
  // Counts per base from 0: with "row" taken, the names are "row_0", then "row_1".
  if (FindChild(aOut, existing))
    aOut.Format("%s_%d", static_cast<const char*>(aBase), TheNextSuffix[static_cast<const char*>(aBase)]++);
}
