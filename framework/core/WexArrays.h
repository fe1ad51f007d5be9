// The framework's array instances over handles and pointers.
#ifndef WEXARRAYS_H
#define WEXARRAYS_H

#include "OrkSortArray.h"
#include "WexHandle.h"

ORK_ARRAYS(WexHandle);
ORK_PTR_ARRAYS(WexHandle);
ORK_PTR_ARRAYS(WexObject);
ORK_PTR_ARRAYS(WexCallback);
ORK_PTR_ARRAYS(WexProvider);

// Takes the entry at the index out of an array: the last one moves in.
template <class Array>
void WexRemoveAt(Array& aArray, int aIndex)
{
  int last = aArray.Size() - 1;
  aArray[aIndex] = aArray[last];
  aArray.SetSize(last);
}

#endif
