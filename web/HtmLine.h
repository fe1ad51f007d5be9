// A horizontal rule.
#ifndef HTMLINE_H
#define HTMLINE_H

#include "HtmItem.h"

// Holds no settings, but each rule on a page needs its own object, since the composite deletes
// every child.
class HtmLine : public HtmItem
{
public:
  void Print(OrkDString& aOut) override;
};

#endif
