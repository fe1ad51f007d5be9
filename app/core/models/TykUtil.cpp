/*
 * Answers the questions the whole program shares: where the data files lie, who the user is, what
 * that user may change, and which printer and report file belong to them. The login, the current
 * user and the acting user are kept apart: permission checks go by the login, while models and
 * reports go by the current user. Two rules, on data files and on printers, are registered while
 * static objects are set up, so no call is needed to switch them on.
 */
#include "TykUtil.h"

#include "OrkDatabase.h"
#include "OrkDate.h"
#include "OrkFiles.h"
#include "OrkHandle.h"
#include "OrkRefusal.h"
#include "OrkTransaction.h"
#include "OrkTypedText.h"
#include "OrkUtil.h"
#include "TykMdlPerson.h"
#include "TykMdlTimeRec.h"
#include "TykModelUtil.h"
#include "WexCBArgs.h"
#include "WexMdlPrinter.h"
#include "WexSetupManager.h"
#include "WexStatus.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

OrkDatabase TykTimeDB;
const char* const TykAppVersion = "zemtra ver. 1.56";

namespace {
OrkDString TheCurrentUserId;
// Empty means that nobody else is acting; TykActingUser then answers with the current user.
OrkDString TheActingUserId;

const char* const TheDayKeys[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
// Indexed by time type, so the order must follow the type numbers. The zero character marks the
// type whose keys have no prefix.
const char TheTypePrefixes[] = {'\0', 'O', 'P'};
} // namespace

int TykDayCode(const OrkDString& aKey)
{
  for (int type = TykNormalTime; type < TykTimeTypeCount; type++) {
    for (int day = 0; day < 7; day++) {
      OrkDString key;
      if (TheTypePrefixes[type] != '\0')
        key += TheTypePrefixes[type];
      key += TheDayKeys[day];
      // The tens of the code are the type and the units the day from 1 to 7: "Owed" is type 1 and
      // day index 2, which gives 13. The match is exact, including upper and lower case.
      if (key == aKey)
        return type * 10 + day + 1;
    }
  }
  return -1;
}

OrkDString TykInstallationDir()
{
  OrkDString home;
  // Root gets the fixed directory instead of its home. For another account whose home cannot be
  // found the answer is an empty text.
  if (OrkUtilRaisedUserIsRoot() || !OrkUtilRaisedUserHome(home))
    return OrkUtilRaisedUserIsRoot() ? "/usr/local/zemtra" : "";
  return home;
}

bool TykDataFileName(const char* aName, OrkDString& aOut)
{
  // With set-user-id the environment belongs to whoever started the program, so TYKDIR is not
  // consulted and cannot point it at other data files. The result is true only when TYKDIR gave
  // the path.
  if (OrkUtilIsSetUserId()) {
    aOut.Format("%s/%s", static_cast<const char*>(TykInstallationDir()), aName);
    return false;
  }
  aOut.Format("${TYKDIR}/%s", aName);
  if (OrkUtilExpandEnv(aOut))
    return true;
  aOut.Format("/usr/local/zemtra/%s", aName);
  return false;
}

namespace {
// The files the data directory keeps for the program (the databases, the
// web's key, login records and server login), whether open or not: no
// user's input or output is read from or written to them, also before the
// databases are open (the log file of -lf).
OrkDString DataDirectoryOfFile(const char* aPath)
{
  static const char* const ownFiles[] = {"tramvok.db",      "tramvok.bim",           "tramvok.lock",
                                         "zemtra_setup.db", "zemtra_setup.bim",      "zemtra_setup.lock",
                                         "zemtra_web.key",  "zemtra_web.login",      "zemtra_login.failures",
                                         "zemtra_login.names", "zemtra_login.lock",  "zemtra_login.ended",
                                         "zemtra_login.persons"};
  for (const char* name : ownFiles) {
    OrkDString path;
    TykDataFileName(name, path);
    if (OrkIsSameFile(aPath, path)) {
      // Cuts the file name and the slash before it: "/data/tramvok.db" has 16 characters, less 10
      // and 1 leaves the 5 of "/data". This relies on TykDataFileName ending each path in a slash
      // and the name.
      std::string folder(path, static_cast<size_t>(path.Length()) - strlen(name) - 1);
      OrkDString owner;
      owner.Format("the data directory %s", static_cast<const char*>(OrkPathShown(folder.c_str())));
      return owner;
    }
  }
  return "";
}

// The constant exists for its initializer, which registers the rule; the comma expression merely
// supplies a value to store.
const bool TheDataDirectoryRuleAdded = (OrkAddFileOwnerRule(DataDirectoryOfFile), true);
} // namespace

bool TykWeekIdToDate(const OrkDString& aWeekId, OrkDate& aOut)
{
  // Blanks go first, so "99 - 12" is read as "99-12". The character between the numbers is not
  // looked at.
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
  // The numbers are read back from the Monday found: a week 53 that ran over into the next year
  // would come back as another week and is refused. Until this test passes, aOut keeps its old
  // value.
  if (!monday.SetWeek(week, year) || monday.Week() != week || monday.WeekYear() != year)
    return false;
  aOut = monday;
  return true;
}

const char* const TykAdministratorsGroup = "WexAdministrators";

bool TykIsAdministrator()
{
  return WexSetupMgr != nullptr && WexSetupMgr->HasRealUser(TykAdministratorsGroup);
}

bool TykActsForTheDataOwner()
{
  // Without set-user-id the program has only the file rights of the person who started it, so the
  // system already decides what they can change. With it, the login must be an administrator.
  return !OrkUtilIsSetUserId() || TykIsAdministrator();
}

OrkRefusal TykMayDoAdministratorsWork(const char* aWhat)
{
  // Without a setup manager, or with access control off, everybody may do the work, although
  // TykIsAdministrator says no when there is no manager.
  if (WexSetupMgr == nullptr || !WexSetupMgr->IsGACActive() || TykIsAdministrator())
    return OrkRefusal();
  OrkDString login;
  OrkUtilUserName(login);
  return OrkRefusal::Format("Only administrators %s while group access control is on, and %s is none.", aWhat,
                            static_cast<const char*>(login));
}

void TykCurrentUser(OrkDString& aOut)
{
  // The login is asked for once and kept. Setting an empty id makes the next call ask again.
  if (TheCurrentUserId.IsEmpty())
    OrkUtilUserName(TheCurrentUserId);
  aOut = TheCurrentUserId;
}

void TykSetCurrentUser(const OrkDString& aId)
{
  TheCurrentUserId = aId;
}

void TykActingUser(OrkDString& aOut)
{
  if (TheActingUserId.IsEmpty())
    TykCurrentUser(aOut);
  else
    aOut = TheActingUserId;
}

void TykSetActingUser(const OrkDString& aId)
{
  TheActingUserId = aId;
}

void TykCurrentUserFullName(OrkDString& aOut)
{
  OrkTransaction transaction(TykTimeDB);
  TykMdlPersonOrkHandle person;
  // Reads the stored id directly, so TykCurrentUser or TykSetCurrentUser must have filled it
  // before.
  if (TykMdlPerson::FindPerson(TheCurrentUserId, person))
    person->FullName(aOut);
  else
    aOut = "N/A";
}

OrkDString TykPrinterName(const OrkDString& aLogin)
{
  OrkDString name;
  // TykUserPrinter and PrinterChangeRule both find a printer by this name, so it must be made in
  // this one place.
  name.Format("__Printer_%s", static_cast<const char*>(aLogin));
  return name;
}

OrkRefusal TykMayChangePrinterOf(const OrkDString& aLogin)
{
  OrkDString login;
  OrkUtilUserName(login);
  // Compared with the login and not the current user, so TykSetCurrentUser does not widen what
  // somebody may change.
  if (aLogin == login || TykActsForTheDataOwner())
    return OrkRefusal();
  return OrkRefusal::Format("Only administrators may change the printer settings of %s.",
                            static_cast<const char*>(aLogin));
}

namespace {
// The printers of the time database are the persons': the login's own is
// its, any other another person's. The setup database's default printer
// is nobody's.
OrkRefusal PrinterChangeRule(const WexMdlPrinter& aPrinter)
{
  if (aPrinter.Database() != &TykTimeDB)
    return OrkRefusal();
  OrkDString login;
  OrkUtilUserName(login);
  OrkHandle own;
  // The stored objects are compared by address. A login that has no printer yet falls through to
  // the administrators' rule.
  if (own.Lookup(&TykTimeDB, TykPrinterName(login)) && own.Address() == aPrinter.Address())
    return OrkRefusal();
  return TykMayChangePrinterOf("another person");
}

const bool ThePrinterRuleSet = (WexMdlPrinter::SetChangeRule(PrinterChangeRule), true);
} // namespace

void TykUserPrinter(OrkHandle& aOut)
{
  aOut.Release();
  OrkDString login;
  OrkUtilUserName(login);
  OrkTransaction transaction(TykTimeDB);
  TykLookupOrCreateNamed(TykPrinterName(login), "WexMdlPrinter", aOut);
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
  // Without a report directory the name stays relative, so the file lands in the working
  // directory.
  if (directory.IsEmpty())
    aOut.Format("%s.%s", aName, aExtension);
  else
    aOut.Format("%s/%s.%s", (const char*)directory, aName, aExtension);
}

// The shell that runs the command is asked, so that its own commands count
// too; the word is handed over as an argument, never as shell text.
bool TykProgramInstalled(const OrkDString& aCommand, OrkDString& aProgram)
{
  std::string command = static_cast<const char*>(aCommand);
  size_t start = command.find_first_not_of(" \t");
  // Only the first word counts: "lpr -P lp1" asks for "lpr". When no blank follows, end is npos
  // and substr takes the rest of the text.
  size_t end = command.find_first_of(" \t", start);
  std::string program = start == std::string::npos ? "" : command.substr(start, end - start);
  aProgram = program.c_str();
  if (program.empty())
    return false;
  pid_t child = fork();
  // If no process can be started, the question stays open and the program counts as installed; a
  // failed wait below is treated the same way.
  if (child < 0)
    return true;
  if (child == 0) {
    // The second "sh" becomes $0 and the word $1. The "--" keeps a word that begins with a dash
    // from being read as an option.
    execl("/bin/sh", "sh", "-c", "command -v -- \"$1\" >/dev/null 2>&1", "sh", program.c_str(),
          static_cast<char*>(nullptr));
    // _exit leaves out the exit handlers and buffered output copied from the parent, which would
    // otherwise run or be written twice. The code 127 counts as not installed.
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0)
    if (errno != EINTR)
      return true;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

OrkDString TykWithoutBlanks(const OrkDString& aText, bool aTabsToo)
{
  OrkDString text = aText;
  text.RemoveAll(' ');
  if (aTabsToo)
    text.RemoveAll('\t');
  return text;
}

void TykSetStatus(WexCBArgs& aArgs, const WexId& aId, WexSeverity aSeverity, const char* aParameter,
                  const OrkDString& aValue)
{
  WexStatusWexHandle status;
  status.Create("WexStatus");
  status->SetId(aId);
  status->SetSeverity(aSeverity);
  // Without a parameter name, aValue is not used.
  if (aParameter)
    status->AddParameter(aParameter, aValue);
  aArgs.SetStatus(status);
}

void TykSetStatus(WexCBArgs& aArgs, const OrkRefusal& aRefusal)
{
  // An accepted result leaves the status in aArgs untouched, so callers can pass on any refusal
  // without testing it first.
  if (aRefusal.IsOk())
    return;
  WexStatusWexHandle status;
  WexRefusalStatus(aRefusal, status);
  aArgs.SetStatus(status);
}
