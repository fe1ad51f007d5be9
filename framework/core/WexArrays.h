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

#endif
