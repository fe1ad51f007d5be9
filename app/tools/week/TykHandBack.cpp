/*
 * Builds the status through the window's own CreateStatus, completes it with parameter and
 * severity, then sets it in the argument block.
 */
#include "TykHandBack.h"

#include "WexCBArgs.h"
#include "WexStatus.h"
#include "WexWrp.h"

void TykHandBack(WexWrp& aWrapper, const WexId& aId, const char* aParameter, const OrkDString& aValue,
                 WexCBArgs& aArgs, int aSeverity)
{
  WexStatusWexHandle status;
  aWrapper.CreateStatus(aId, status);
  if (aParameter)
    status->AddParameter(aParameter, aValue);
  status->SetSeverity(aSeverity);
  aArgs.SetStatus(status);
}
