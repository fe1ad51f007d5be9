// A widget object with child widget objects.
#ifndef WEXWIDCOMPOSITE_H
#define WEXWIDCOMPOSITE_H

#include "WexWidCore.h"

#include <map>
#include <string>

class WexWidComposite : public WexWidCore
{
public:
  ~WexWidComposite() override;
  WEX_TYPE_NAMES(WexWidComposite, WexWidCore)

  // The first child widget of that widget name.
  bool FindChild(const OrkDString& aName, WexHandle& aOut) const;
  // A widget name for a tool opened inside: the base when no child has it,
  // else the base with a suffix "_N" this composite has not given out
  // before. Only the opener names widgets so, and the suffixes go on from
  // the last one given: the thousandth row of a list gets its name without
  // a look at the rows before it.
  void NewChildName(const OrkDString& aBase, OrkDString& aOut);

private:
  std::map<std::string, int> TheNextSuffix;
};

WEX_DECLARE_HANDLE(WexWidComposite, WexWidCoreWexHandle);

#endif
