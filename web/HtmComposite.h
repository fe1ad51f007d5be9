// An element with children, printed in the order added. The children belong
// to the composite and go with it.
#ifndef HTMCOMPOSITE_H
#define HTMCOMPOSITE_H

#include "HtmItem.h"
#include "OrkArray.h"

class HtmComposite : public HtmItem
{
public:
  ~HtmComposite() override;
  void Print(OrkDString& aOut) override;
  virtual void Add(HtmItem* aItem);

protected:
  int Count() const { return TheChildren.Size(); }
  HtmItem* Child(int aIndex) const { return TheChildren[aIndex]; }

private:
  OrkArray<HtmItem*> TheChildren;
};

#endif
