// One name/value pair of a web request.
#ifndef CGIITEM_H
#define CGIITEM_H

#include "OrkDString.h"

// The pair is set at construction or by assigning a whole item; the getters overwrite what the
// caller's string held.
class CgiItem
{
public:
  CgiItem() = default;
  CgiItem(const OrkDString& aName, const OrkDString& aValue) : TheName(aName), TheValue(aValue) {}

  void GetName(OrkDString& aOut) const { aOut = TheName; }
  void GetValue(OrkDString& aOut) const { aOut = TheValue; }
  bool HasName(const char* aName) const { return TheName == aName; }

private:
  OrkDString TheName;
  OrkDString TheValue;
};

#endif
