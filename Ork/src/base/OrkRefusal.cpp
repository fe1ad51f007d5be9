#include "OrkRefusal.h"

#include "OrkTypedText.h"

#include <cstdarg>

OrkRefusal OrkRefusal::Because(const OrkDString& aText)
{
  OrkRefusal refusal;
  refusal.TheRefused = true;
  refusal.TheText = OrkShownControls(aText);
  return refusal;
}

OrkRefusal OrkRefusal::Format(const char* aFormat, ...)
{
  OrkRefusal refusal;
  refusal.TheRefused = true;
  va_list args;
  va_start(args, aFormat);
  OrkDString text;
  text.VFormat(aFormat, args);
  va_end(args);
  refusal.TheText = OrkShownControls(text);
  return refusal;
}
