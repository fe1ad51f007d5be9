// A user error of a week window's callback, handed back in its argument
// block for the widget to show.
#ifndef TYKHANDBACK_H
#define TYKHANDBACK_H

#include "OrkDString.h"

class WexCBArgs;
class WexId;
class WexWrp;

// The status of the id with the parameter (none for a null name) as it was
// typed; severity 3 (error) unless told.
void TykHandBack(WexWrp& aWrapper, const WexId& aId, const char* aParameter, const OrkDString& aValue,
                 WexCBArgs& aArgs, int aSeverity = 3);

#endif
