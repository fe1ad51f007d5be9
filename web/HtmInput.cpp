/*
 * Builds one INPUT tag, where the type decides which of the stored settings are printed. A setting
 * that does not apply to the type is silently left out.
 */
#include "HtmInput.h"

#include "HtmEncode.h"

namespace {
// Indexed by HtmInput::Type, so the words must keep the order of that enum.
const char* const TheTypeWords[] = {"text", "password", "checkbox", "radio", "submit", "reset", "image", "hidden"};

void AppendQuoted(OrkDString& aOut, const char* aAttribute, const OrkDString& aValue)
{
  OrkDString value = aValue;
  HtmEscape(value);
  aOut += aAttribute;
  aOut += "\"";
  aOut += value;
  aOut += "\"";
}

void AppendNumber(OrkDString& aOut, const char* aAttribute, int aValue)
{
  // Zero, the initial value, means not set and prints no attribute.
  if (aValue <= 0)
    return;
  OrkDString text;
  text.Format("%s%d", aAttribute, aValue);
  aOut += text;
}
} // namespace

HtmInput::HtmInput(int aType) : TheType(aType), TheSize(0), TheMaxLength(0), TheChecked(false) {}

HtmInput::~HtmInput() {}

// The caller owns the new input until it is added to a composite, which then deletes it.
HtmInput* HtmInput::New(int aType, const char* aName, const char* aValue)
{
  HtmInput* input = new HtmInput(aType);
  input->SetName(aName);
  input->SetValue(aValue);
  return input;
}

void HtmInput::Print(OrkDString& aOut)
{
  bool button = TheType == Submit || TheType == Reset;
  bool tick = TheType == Checkbox || TheType == Radio;
  // Buttons get no NAME, so the browser sends no field for them.
  if (button) {
    aOut += "<INPUT TYPE=";
  } else {
    AppendQuoted(aOut, "<INPUT NAME=", TheName);
    aOut += " TYPE=";
  }
  // The type is a plain int, so the range is checked before it indexes the words.
  if (TheType >= Text && TheType <= Hidden)
    aOut += TheTypeWords[TheType];
  if (!tick)
    AppendQuoted(aOut, " VALUE=", TheValue);
  if (tick && TheChecked)
    aOut += " CHECKED";
  if (TheType == Image)
    AppendQuoted(aOut, " IMAGE=", TheImage);
  if (TheType == Text) {
    AppendNumber(aOut, " SIZE=", TheSize);
    AppendNumber(aOut, " MAXLENGTH=", TheMaxLength);
  }
  aOut += ">\n";
}
