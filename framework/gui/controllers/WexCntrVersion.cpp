/*
 * Answers questions about versions, names and the build date, each as one text in the argument
 * block. Texts of the application come through the global application manager, while those of the
 * object store and the system come from plain functions handed to SetValueFrom. The controller
 * keeps no state of its own.
 */
#include "WexCntrVersion.h"

#include "WexAppManager.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"

#include "OrkDatabase.h"
#include "OrkDate.h"
#include "OrkUtil.h"

WEX_PROVIDER(WexCntrVersion)

namespace {
// The application's text, empty without an application manager.
void AnswerApp(WexCBArgs& aArgs, void (WexAppManager::*aGetter)(OrkDString&))
{
  OrkDString text;
  if (WexAppMgr)
    (WexAppMgr->*aGetter)(text);
  aArgs.SetValue(text);
}
} // namespace

WexCntrVersion::WexCntrVersion()
{
  WEX_CALLBACKS(WexCntrVersion,
    WEX_ON("WexVersionId", VersionId),
    WEX_ON("WexOrkVersionId", OrkVersionId),
    WEX_ON("WexAppVersion", AppVersion),
    WEX_ON("WexAppName", AppName),
    WEX_ON("WexAppClass", AppClass),
    WEX_ON("WexOSType", OSType),
    WEX_ON("WexOSVersion", OSVersion),
    WEX_ON("WexBuildDate", BuildDate));
}

void WexCntrVersion::VersionId(WexCBArgs& aArgs)
{
  OrkDString text;
  // The getter is called on the class, not the object, yet the answer stays empty until a manager
  // exists.
  if (WexAppMgr)
    WexAppManager::GetWexVersion(text);
  aArgs.SetValue(text);
}

void WexCntrVersion::OrkVersionId(WexCBArgs& aArgs)
{
  aArgs.SetValueFrom(OrkDatabase::VersionId);
}

void WexCntrVersion::AppVersion(WexCBArgs& aArgs)
{
  AnswerApp(aArgs, &WexAppManager::GetAppVersion);
}

void WexCntrVersion::AppName(WexCBArgs& aArgs)
{
  AnswerApp(aArgs, &WexAppManager::GetAppName);
}

void WexCntrVersion::AppClass(WexCBArgs& aArgs)
{
  AnswerApp(aArgs, &WexAppManager::GetAppClass);
}

void WexCntrVersion::OSType(WexCBArgs& aArgs)
{
  aArgs.SetValueFrom(OrkUtilSystemName);
}

void WexCntrVersion::OSVersion(WexCBArgs& aArgs)
{
  aArgs.SetValueFrom(OrkUtilOsRelease);
}

void WexCntrVersion::BuildDate(WexCBArgs& aArgs)
{
  OrkDate built;
  // Unlike the version, the build date is asked for without looking for a manager.
  WexAppManager::GetBuildDate(built);
  OrkDString text;
  built.Format(text);
  aArgs.SetValue(text);
}
