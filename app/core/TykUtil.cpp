#include "TykUtil.h"

#include "OrkDatabase.h"
#include "OrkDate.h"
#include "OrkHandle.h"
#include "OrkTransaction.h"
#include "OrkUtil.h"
#include "TykMdlPerson.h"
#include "TykModelUtil.h"
#include "WexCBArgs.h"
#include "WexSetupManager.h"
#include "WexStatus.h"

OrkDatabase TykTimeDB;

namespace {
OrkDString TheCurrentUserId;

const char* const TheDayKeys[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
const char TheTypePrefixes[] = {'\0', 'O', 'P'};
} // namespace

int TykDayCode(const OrkDString& aKey)
{
  for (int type = 0; type < 3; type++) {
    for (int day = 0; day < 7; day++) {
      OrkDString key;
      if (TheTypePrefixes[type] != '\0')
        key += TheTypePrefixes[type];
      key += TheDayKeys[day];
      if (key == aKey)
        return type * 10 + day + 1;
    }
  }
  return -1;
}

bool TykWeekIdToDate(const OrkDString& aWeekId, OrkDate& aOut)
{
  OrkDString id = TykWithoutBlanks(aWeekId, false);
  if (id.Length() != 5)
    return false;
  OrkDString yearText;
  OrkDString weekText;
  id.SubString(yearText, 0, 2);
  id.SubString(weekText, 3, 2);
  int year = int(yearText.ToInt());
  int week = int(weekText.ToInt());
  OrkDate monday;
  if (!monday.SetWeek(week, year) || monday.Week() != week || monday.WeekYear() != year)
    return false;
  aOut = monday;
  return true;
}

bool TykIsAdministrator()
{
  return WexSetupMgr != nullptr && WexSetupMgr->HasRealUser("WexAdministrators");
}

void TykCurrentUser(OrkDString& aOut)
{
  if (TheCurrentUserId.IsEmpty())
    OrkUtilUserName(TheCurrentUserId);
  aOut = TheCurrentUserId;
}

void TykSetCurrentUser(const OrkDString& aId)
{
  TheCurrentUserId = aId;
}

void TykCurrentUserFullName(OrkDString& aOut)
{
  OrkTransaction transaction(TykTimeDB);
  TykMdlPersonOrkHandle person;
  if (TykMdlPerson::FindPerson(TheCurrentUserId, person))
    person->FullName(aOut);
  else
    aOut = "N/A";
}

void TykUserPrinter(OrkHandle& aOut)
{
  aOut.Release();
  OrkDString login;
  OrkUtilUserName(login);
  OrkDString name;
  name.Format("__Printer_%s", (const char*)login);
  OrkTransaction transaction(TykTimeDB);
  TykLookupOrCreateNamed(name, "WexMdlPrinter", aOut);
  // A printer made now is kept: the handle outlives the transaction.
  if (!transaction.Commit())
    aOut.Release();
}

void TykReportFileName(const char* aName, const char* aExtension, OrkDString& aOut)
{
  OrkDString id;
  TykCurrentUser(id);
  TykMdlPersonOrkHandle person;
  OrkDString directory;
  if (TykMdlPerson::FindPerson(id, person))
    person->RptDirectory(directory);
  if (directory.IsEmpty())
    aOut.Format("%s.%s", aName, aExtension);
  else
    aOut.Format("%s/%s.%s", (const char*)directory, aName, aExtension);
}

OrkDString TykWithoutBlanks(const OrkDString& aText, bool aTabsToo)
{
  OrkDString text = aText;
  text.RemoveAll(' ');
  if (aTabsToo)
    text.RemoveAll('\t');
  return text;
}

void TykSetStatus(WexCBArgs& aArgs, const WexId& aId, int aSeverity, const char* aParameter,
                  const OrkDString& aValue)
{
  WexStatusWexHandle status;
  status.Create("WexStatus");
  status->SetId(aId);
  status->SetSeverity(aSeverity);
  if (aParameter)
    status->AddParameter(aParameter, aValue);
  aArgs.SetStatus(status);
}
