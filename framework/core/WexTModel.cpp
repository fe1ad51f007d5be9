/*
 * Sends a transient model's changes through the tool link and makes statuses for its errors.
 */
#include "WexTModel.h"

#include "WexStatus.h"
#include "WexToolLink.h"

void WexTModel::NotifyChanged(const WexId& aAspect)
{
  WexHandle self = GetHandle();
  WexNotifyTModel(aAspect, self);
}

void WexTModel::CreateStatus(const WexId& aId, WexStatusWexHandle& aStatus)
{
  aStatus.Create("WexStatus");
  aStatus->SetId(aId);
}
