#include "OrkTransaction.h"
#include "WexWrpLibGroup.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"
#include "WexSetupManager.h"
#include "WexWrpSettings.h"

WEX_PROVIDER(WexWrpLibGroup)

WexWrpLibGroup::WexWrpLibGroup()
{
  InitLibProtocol("WexWrpGroup");
  WEX_CALLBACKS(WexWrpLibGroup, WEX_ON("WexActivateGAC", ActivateGAC), WEX_ON("WexIsGACActive", IsGACActive));
}

void WexWrpLibGroup::AttachOwnModel()
{
  if (!WexSetupMgr)
    return;
  WexModelOrkHandle library;
  WexSetupMgr->GetGroupLib(library);
  SetModel(library);
  if (TheSettings.IsNull()) {
    WexWrpSettings::FetchSettings(TheSettings);
    if (!TheSettings.IsNull())
      RegisterModel(TheSettings);
  }
}

// A tool bound by tool matching has no settings yet: they are fetched, so
// that the switch works however the tool was opened.
void WexWrpLibGroup::ActivateGAC(WexCBArgs& aArgs)
{
  if (TheSettings.IsNull())
    WexWrpSettings::FetchSettings(TheSettings);
  WexWrpSettings::ActivateGACOf(TheSettings, aArgs);
}

void WexWrpLibGroup::IsGACActive(WexCBArgs& aArgs)
{
  OrkTransaction transaction(ModelDatabase());
  WexWrpSettings::AnswerGACActive(aArgs);
  CommitChange(transaction);
}
