/*
 * Gathers helpers shared by the time registration: reading day and week codes, the current user,
 * that user's report file and printer, a search for a program, and the status of a callback. The
 * user functions share TheCurrentUserId, which stays empty until TykSetCurrentUser sets it or
 * TykCurrentUser fills it with the login name.
 */
#include "TykUtil.h"

#include "OrkDatabase.h"
#include "OrkDate.h"
#include "OrkHandle.h"
#include "OrkTransaction.h"
#include "OrkUtil.h"
#include "TykMdlPerson.h"
#include "TykModelUtil.h"
#include "WexCBArgs.h"
#include "WexStatus.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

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
      // The code is the type times ten plus the day counted from 1: "mon" gives 1, "Osat" gives 1
      // * 10 + 5 + 1 = 16 and "Psun" gives 27.
      if (key == aKey)
        return type * 10 + day + 1;
    }
  }
  return -1;
}

bool TykWeekIdToDate(const OrkDString& aWeekId, OrkDate& aOut)
{
  OrkDString id = TykWithoutBlanks(aWeekId, false);
  // Two characters of year, one separator and two of week: "24/07" splits into "24" and "07". The
  // separator is skipped whatever it is, and SetWeek decides whether the numbers make a date.
  if (id.Length() != 5)
    return false;
  OrkDString year;
  OrkDString week;
  id.SubString(year, 0, 2);
  id.SubString(week, 3, 2);
  return aOut.SetWeek(int(week.ToInt()), int(year.ToInt()));
}

void TykCurrentUser(OrkDString& aOut)
{
  // The login name is only a fallback: an id set before wins, and setting an empty id brings the
  // login back at the next call.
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
  // The printer goes by the login name, not by the id given to TykSetCurrentUser.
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
  // Without a report folder the file goes where the program was started;
  // its whole path is given, so that the messages that name it say where.
  if (directory.IsEmpty()) {
    // With an error code the call does not throw; on failure the name is given without a folder.
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    if (error)
      aOut.Format("%s.%s", aName, aExtension);
    else
      aOut.Format("%s/%s.%s", here.c_str(), aName, aExtension);
  } else
    aOut.Format("%s/%s.%s", (const char*)directory, aName, aExtension);
}

bool TykProgramInstalled(const OrkDString& aCommand, OrkDString& aProgram)
{
  std::string command = static_cast<const char*>(aCommand);
  size_t start = command.find_first_not_of(" \t");
  // Cuts out the first word: " lpr -x" has start 1 and end 4, which gives "lpr". With no blank
  // after the word, end is npos and substr takes the rest; a blank command gives an empty name.
  size_t end = command.find_first_of(" \t", start);
  aProgram = start == std::string::npos ? "" : command.substr(start, end - start).c_str();
  std::string program = static_cast<const char*>(aProgram);
  if (program.empty())
    return false;
  // A name with a slash is a path already and is not looked for in PATH.
  if (program.find('/') != std::string::npos)
    return access(program.c_str(), X_OK) == 0;
  const char* path = getenv("PATH");
  std::istringstream directories(path ? path : "/usr/bin:/bin");
  for (std::string directory; std::getline(directories, directory, ':');)
    if (!directory.empty() && access((directory + "/" + program).c_str(), X_OK) == 0)
      return true;
  return false;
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
