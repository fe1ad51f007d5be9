#include "TykWrpSetup.h"

#include "TykUtil.h"

#include "OrkTransaction.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(TykWrpSetup)
WEX_CALLBACK(TykWrpSetup, SetTimeOffProject);
WEX_CALLBACK(TykWrpSetup, TimeOffProject);

TykWrpSetup::TykWrpSetup()
{
  WexHandle self = GetHandle();
  AddCallback(new CBTykWrpSetupSetTimeOffProject(self, "TykSetTimeOffProject"));
  AddCallback(new CBTykWrpSetupTimeOffProject(self, "TykTimeOffProject"));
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
  WexModelOrkHandle model;
  GetModel(model);
  aOut = model;
  return !aOut.IsNull();
}

void TykWrpSetup::SetTimeOffProject(WexCBArgs& aArgs)
{
  TykMdlSetupOrkHandle setup;
  if (!BoundSetup(setup))
    return;
  OrkDString id;
  aArgs.GetValue(id);
  OrkTransaction transaction(setup.Database());
  setup->SetTimeOffProject(id);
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
