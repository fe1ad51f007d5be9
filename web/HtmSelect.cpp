/*
 * Prints a SELECT whose options serve as both value and visible text, escaped for both places.
 */
#include "HtmSelect.h"

#include "HtmEncode.h"

HtmSelect::HtmSelect() : TheMultiple(false), TheSize(0) {}

HtmSelect::~HtmSelect() {}

void HtmSelect::Print(OrkDString& aOut)
{
  OrkDString text = TheName;
  HtmEscape(text);
  aOut += "<SELECT NAME=\"";
  aOut += text;
  aOut += "\"";
  if (TheMultiple)
    aOut += " MULTIPLE";
  if (TheSize > 0) {
    text.Format(" SIZE=%d", TheSize);
    aOut += text;
  }
  aOut += ">\n";
  for (int i = 0; i < TheOptions.Size(); i++) {
    text = TheOptions[i];
    HtmEscape(text);
    aOut += "<OPTION VALUE=\"";
    aOut += text;
    // Compares the unescaped option: "R&D" would not match its escaped form "R&amp;D". Equal
    // options are all marked.
    aOut += TheOptions[i] == TheSelected ? "\" SELECTED> " : "\"> ";
    aOut += text;
    aOut += "\n";
  }
  aOut += "</SELECT>\n";
}
