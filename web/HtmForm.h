// A form; its children are the fields.
#ifndef HTMFORM_H
#define HTMFORM_H

#include "HtmComposite.h"
#include "OrkDString.h"

class HtmForm : public HtmComposite
{
public:
  HtmForm();
  ~HtmForm() override;
  void Print(OrkDString& aOut) override;

  // A name is a word of the program's own, written without quotes.
  void SetName(const char* aName) { TheName = aName; }
  void SetAction(const char* aAction) { TheAction = aAction; }
  // 1 POST, 0 GET.
  void SetMethod(int aMethod) { TheMethod = aMethod; }

private:
  OrkDString TheName;
  OrkDString TheAction;
  int TheMethod;
};

#endif
