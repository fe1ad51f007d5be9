/*
 * Switches access control through a settings record and answers whether it is active.
 * AttachOwnModel obtains the record from FetchSettings and binds it; ActivateGAC hands the bound
 * record to ActivateGACOf. The answer comes from WexSetupMgr and not from the bound record. The
 * static methods use no wrapper state, so another tool can call them with its own record.
 */
#include "WexWrpSettings.h"

#include "OrkTransaction.h"
#include "WexAppManager.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexSetupManager.h"

WEX_PROVIDER(WexWrpSettings)

WexWrpSettings::WexWrpSettings()
{
  WEX_CALLBACKS(WexWrpSettings, WEX_ON("WexActivateGAC", ActivateGAC), WEX_ON("WexIsGACActive", IsGACActive));
}

void WexWrpSettings::FetchSettings(WexSettingsOrkHandle& aOut)
{
  // When a manager or the database is absent, aOut stays as the caller passed it.
  if (!WexAppMgr || !WexSetupMgr || !WexAppMgr->GetDatabase())
    return;
  OrkTransaction transaction(WexAppMgr->GetDatabase());
  WexSetupMgr->GetSettings(aOut);
  // Settings made now are kept: the handle outlives the transaction.
  if (!transaction.Commit())
    aOut.Release();
}

void WexWrpSettings::AttachOwnModel()
{
  WexModelOrkHandle model;
  GetModel(model);
  // A model that is already bound stays, and no settings are fetched.
  if (!model.IsNull())
    return;
  WexSettingsOrkHandle settings;
  FetchSettings(settings);
  if (!settings.IsNull())
    SetModel(settings);
}

void WexWrpSettings::ActivateGACOf(WexSettingsOrkHandle& aSettings, WexCBArgs& aArgs)
{
  if (aSettings.IsNull()) {
    WexError("There are no settings for access control.");
    return;
  }
  bool on = false;
  aArgs.GetBoolValue(on);
  // The transaction belongs to the record's own database. A failed commit is reported through
  // WexError, while the argument block gets no status.
  OrkTransaction transaction(aSettings.Database());
  aSettings->ActivateGAC(on);
  if (!transaction.Commit())
    WexError("The access control setting could not be stored.");
}

void WexWrpSettings::AnswerGACActive(WexCBArgs& aArgs)
{
  if (WexSetupMgr)
    aArgs.SetBoolValue(WexSetupMgr->IsGACActive());
}

void WexWrpSettings::ActivateGAC(WexCBArgs& aArgs)
{
  WexModelOrkHandle model;
  GetModel(model);
  WexSettingsOrkHandle settings;
  settings = model;
  // With no model bound the handle is null, which ActivateGACOf reports.
  ActivateGACOf(settings, aArgs);
}

void WexWrpSettings::IsGACActive(WexCBArgs& aArgs)
{
  WexModelOrkHandle model;
  GetModel(model);
  if (model.IsNull())
    return;
  OrkTransaction transaction(ModelDatabase());
  AnswerGACActive(aArgs);
  CommitChange(transaction);
}
