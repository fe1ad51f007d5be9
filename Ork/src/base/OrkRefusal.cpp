#include "OrkRefusal.h"

#include <cstdarg>

OrkRefusal OrkRefusal::Because(const OrkDString& aText)
{
  OrkRefusal refusal;
  refusal.TheRefused = true;
  refusal.TheText = aText;
  return refusal;
}

OrkRefusal OrkRefusal::Format(const char* aFormat, ...)
{
  OrkRefusal refusal;
  refusal.TheRefused = true;
  va_list args;
  va_start(args, aFormat);
  refusal.TheText.VFormat(aFormat, args);
  va_end(args);
  return refusal;
}
