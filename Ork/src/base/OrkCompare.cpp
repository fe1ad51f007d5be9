/*
 * Orders OrkDString values by their own operators; the descending order is the ascending one with
 * its arguments swapped.
 */
#include "OrkCompare.h"

#include "OrkDString.h"

int OrkUtilCompareAscending(const void* a, const void* b)
{
  const OrkDString& first = *static_cast<const OrkDString*>(a);
  const OrkDString& second = *static_cast<const OrkDString*>(b);
  if (first > second)
    return 1;
  return first < second ? -1 : 0;
}

int OrkUtilCompareDescending(const void* a, const void* b)
{
  return OrkUtilCompareAscending(b, a);
}
