#include "HtmForm.h"

#include "HtmEncode.h"

HtmForm::HtmForm() : TheName("NoName"), TheMethod(1) {}

HtmForm::~HtmForm() {}

void HtmForm::Print(OrkDString& aOut)
{
  OrkDString action = TheAction;
  HtmEscape(action);
  OrkDString head;
  head.Format("<FORM NAME=%s METHOD=%s ACTION=\"%s\">\n", static_cast<const char*>(TheName),
              TheMethod != 0 ? "POST" : "GET", static_cast<const char*>(action));
  aOut += head;
  HtmComposite::Print(aOut);
  aOut += "</FORM>\n";
}
