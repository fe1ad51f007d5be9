#include "TykWrpSetup.h"

#include "TykIdSetup.h"
#include "TykIdWeek.h"
#include "TykMdlProject.h"
#include "TykUtil.h"

#include "OrkTransaction.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpSetup)

TykWrpSetup::TykWrpSetup()
{
  WEX_CALLBACKS(TykWrpSetup,
    WEX_ON("TykSetTimeOffProject", SetTimeOffProject),
    WEX_ON("TykTimeOffProject", TimeOffProject));
}

void TykWrpSetup::AttachOwnModel()
{
  TykMdlSetupOrkHandle setup;
  if (BoundSetup(setup))
    return;
  OrkTransaction transaction(&TykTimeDB);
  TykMdlSetup::GetSetup(setup);
  SetModel(setup);
  CommitChange(transaction);
}

bool TykWrpSetup::BoundSetup(TykMdlSetupOrkHandle& aOut)
{
  return GetModelAs(aOut);
}

// Time off booked on a project that does not exist would silently vanish
// from the person reports: an unknown id is refused, and the field shows
// the setting kept. An empty text clears the setting.
void TykWrpSetup::SetTimeOffProject(WexCBArgs& aArgs)
{
  TykMdlSetupOrkHandle setup;
  if (!BoundSetup(setup))
    return;
  OrkDString id;
  aArgs.GetTrimmedValue(id);
  OrkTransaction transaction(setup.Database());
  TykMdlProjectOrkHandle project;
  if (!id.IsEmpty() && !Takes(TykMdlProject::Find(id, project), aArgs, TykIdAspectTimeOffProject))
    return;
  if (Takes(setup->SetTimeOffProject(id), aArgs, TykIdAspectTimeOffProject))
    CommitChange(transaction);
}

void TykWrpSetup::TimeOffProject(WexCBArgs& aArgs)
{
  TykMdlSetupOrkHandle setup;
  if (!BoundSetup(setup))
    return;
  OrkTransaction transaction(setup.Database());
  OrkDString id;
  setup->TimeOffProject(id);
  aArgs.SetValue(id);
}
