/*
 * Appends a bare rule tag, with no attributes to set.
 */
#include "HtmLine.h"

#include "OrkDString.h"

void HtmLine::Print(OrkDString& aOut)
{
  aOut += "<HR>\n";
}
