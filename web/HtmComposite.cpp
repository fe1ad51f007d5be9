/*
 * Prints the children in turn and deletes them at the end, so each must come from new and be added
 * only once.
 */
#include "HtmComposite.h"

HtmComposite::~HtmComposite()
{
  for (int i = 0; i < TheChildren.Size(); i++)
    delete TheChildren[i];
}

void HtmComposite::Print(OrkDString& aOut)
{
  for (int i = 0; i < TheChildren.Size(); i++)
    TheChildren[i]->Print(aOut);
}

void HtmComposite::Add(HtmItem* aItem)
{
  TheChildren.Append(aItem);
}
