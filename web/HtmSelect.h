// A drop-down or list choice; an option is its own value, which the VALUE
// attribute carries as it is: a browser sends an option's text with its
// blanks collapsed.
#ifndef HTMSELECT_H
#define HTMSELECT_H

#include "HtmItem.h"
#include "OrkArray.h"
#include "OrkDString.h"

class HtmSelect : public HtmItem
{
public:
  HtmSelect();
  ~HtmSelect() override;
  void Print(OrkDString& aOut) override;

  void AddOption(const char* aOption) { TheOptions.Append(OrkDString(aOption)); }
  void SetName(const char* aName) { TheName = aName; }
  void SetSelected(const char* aValue) { TheSelected = aValue; }
  void SetMultiple(bool aMultiple) { TheMultiple = aMultiple; }
  void SetSize(int aSize) { TheSize = aSize; }

private:
  OrkArray<OrkDString> TheOptions;
  OrkDString TheName;
  OrkDString TheSelected;
  bool TheMultiple;
  int TheSize;
};

#endif
