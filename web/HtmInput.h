// An input field of a form.
#ifndef HTMINPUT_H
#define HTMINPUT_H

#include "HtmItem.h"
#include "OrkDString.h"

class HtmInput : public HtmItem
{
public:
  enum Type { Text, Password, Checkbox, Radio, Submit, Reset, Image, Hidden };

  explicit HtmInput(int aType);
  // A new input of the type with its name and value.
  static HtmInput* New(int aType, const char* aName, const char* aValue);
  ~HtmInput() override;
  void Print(OrkDString& aOut) override;

  void SetName(const char* aName) { TheName = aName; }
  void SetValue(const char* aValue) { TheValue = aValue; }
  void SetImage(const char* aSource) { TheImage = aSource; }
  void SetSize(int aSize) { TheSize = aSize; }
  void SetMaxLength(int aLength) { TheMaxLength = aLength; }
  void SetChecked(bool aChecked) { TheChecked = aChecked; }

private:
  int TheType;
  OrkDString TheName;
  OrkDString TheValue;
  OrkDString TheImage;
  int TheSize;
  int TheMaxLength;
  bool TheChecked;
};

#endif
