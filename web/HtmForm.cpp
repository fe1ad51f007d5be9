#include "HtmForm.h"

#include "HtmEncode.h"

HtmForm::HtmForm() : TheName("NoName"), TheMethod(1) {}

HtmForm::~HtmForm() {}

void HtmForm::Print(OrkDString& aOut)
{
  OrkDString action = TheAction;
  HtmEscape(action);
  OrkDString head;
  // The browser sends the form in UTF-8, whatever the page's charset, and
  // says so in "_charset_": every character typed arrives as it was, and
  // a password matches the hash of its UTF-8 text.
  head.Format("<FORM NAME=%s METHOD=%s ACTION=\"%s\" ACCEPT-CHARSET=\"UTF-8\">\n"
              "<INPUT NAME=\"_charset_\" TYPE=hidden>\n",
              static_cast<const char*>(TheName), TheMethod != 0 ? "POST" : "GET", static_cast<const char*>(action));
  aOut += head;
  HtmComposite::Print(aOut);
  aOut += "</FORM>\n";
}
