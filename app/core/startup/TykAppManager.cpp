#include "TykAppManager.h"

#include "WexToolLink.h"

#include "OrkArgs.h"
#include "OrkDatabase.h"
#include "OrkDeadline.h"
#include "OrkFileDescr.h"
#include "OrkIof.h"
#include "OrkTransaction.h"
#include "OrkTypedText.h"
#include "OrkUtil.h"
#include "TykIdMutual.h"
#include "TykMdlPerson.h"
#include "TykModelUtil.h"
#include "TykUtil.h"
#include "WexMdlPrinter.h"
#include "WexStatus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <ctime>

namespace {
const int TheBlockSize = 230;
// Milliseconds a request waits for a busy time database, and at most
// between tries (up to twice that, so that waiting requests do not try in
// step). The first tries follow each other closely: the holder is most
// often the request before, which has answered and is closing the database.
const long TheBusyWait = 2000;
const long TheBusyPoll = 10;
const long TheFirstBusyPoll = 1;
} // namespace

WexAppManager* WexCreateAppManager()
{
  return new TykAppManager;
}

TykAppManager::~TykAppManager() {}

bool TykAppManager::ReopenTimeDB()
{
  OrkDString base;
  TykDataFileName("tramvok", base);
  OrkStatus status;
  OpenWaiting(base, status);
  return status.IsOk();
}

namespace {
// Why the data file cannot be opened, where that is a reason of its own. A
// file that is not there (a creation that failed removed it) has no open
// to explain: the status holds the reason. The storage follows a link at
// the data file, and so does the reason.
void AddDataFileReason(const OrkDString& aPath, OrkDString& aError)
{
  struct stat link;
  char resolved[PATH_MAX];
  if (lstat(aPath, &link) != 0)
    return;
  if (!S_ISLNK(link.st_mode))
    OrkUtilAddOpenReason(aPath, aError);
  else if (realpath(aPath, resolved) != nullptr)
    OrkUtilAddOpenReason(resolved, aError);
}
} // namespace

bool TykAppManager::InitializeApplication(OrkArgs& aArgs, OrkDString& aError)
{
  OrkDString base;
  TykDataFileName("tramvok", base);
  if (!CheckInstallation(aError))
    return false;
  OrkStatus status;
  if (!OpenOrCreate(base, aArgs, status)) {
    aError.Format("The time database %s.db does not exist, and was not created.", static_cast<const char*>(base));
    return false;
  }
  if (!status.IsOk()) {
    status.Text(aError);
    AddDataFileReason(base + ".db", aError);
    return false;
  }
  return AdmitUser(aError);
}

// A set-user-id program opens its installation's data directory alone: a
// directory named by the environment is said to be ignored.
bool TykAppManager::CheckInstallation(OrkDString& aError)
{
  if (!OrkUtilIsSetUserId())
    return true;
  OrkDString directory = TykInstallationDir();
  if (directory.IsEmpty()) {
    aError = "The account this program is set-user-id to has no home directory: there is no data directory to open.";
    return false;
  }
  if (getenv("TYKDIR") != nullptr)
    OrkIofPrintfAsIs("TYKDIR is ignored: this set-user-id program opens only its installation's data directory %s.\n",
                 static_cast<const char*>(directory));
  return true;
}

namespace {
std::string DirectoryOf(const char* aPath)
{
  std::string path = aPath;
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// This process may make a lock file beside the database, and the file
// system has a free block for it: a lock file refused then is another
// request's, and waiting ends it. A directory it may not write (another
// login's, a read-only mount) stays so.
bool MayMakeLockFile(const char* aBase)
{
  struct statvfs info;
  std::string directory = DirectoryOf(aBase);
  return faccessat(AT_FDCWD, directory.c_str(), W_OK, AT_EACCESS) == 0 &&
         (statvfs(directory.c_str(), &info) != 0 || info.f_bavail > 0);
}
} // namespace

bool TykAppManager::OpenOrCreate(const OrkDString& aBase, OrkArgs& aArgs, OrkStatus& aStatus)
{
  OrkFileDescr file;
  OrkDString dataFile = aBase + ".db";
  file.SetFileName(dataFile);
  // Asked once: the check takes the option out of the arguments.
  bool commandMode = IsCommandMode(aArgs);
  if (file.Exists()) {
    // On a read-only file system only a reader can open it: its reason is the one to give.
    if (commandMode && access(DirectoryOf(aBase).c_str(), W_OK) != 0 && errno == EROFS) {
      OpenForReading(aBase, aStatus);
      return true;
    }
    OpenWaiting(aBase, aStatus);
    if (commandMode && aStatus.Code() == OrkStatus::CannotCreateLockFile) {
      OpenForReading(aBase, aStatus);
      return true;
    }
    // A data file that a creation left without its header is gone now:
    // the creation is made again.
    if (aStatus.Code() != OrkStatus::DatabaseNotFound || file.Exists())
      return true;
    aStatus.Reset();
  }
  if (!AskCreate(aBase, commandMode))
    return false;
  TykTimeDB.CreateDB(aBase, aStatus, TheBlockSize, Ork_OnDisk);
  return true;
}

// A run without a console (a web request) waits a short, bounded time for
// a database that another process holds: parallel requests are then served
// one after another instead of failing. A console user is told at once.
void TykAppManager::OpenWaiting(const OrkDString& aBase, OrkStatus& aStatus)
{
  OrkDeadline bound(TheBusyWait);
  unsigned seed = unsigned(getpid());
  for (long poll = TheFirstBusyPoll;; poll = std::min(2 * poll, TheBusyPoll)) {
    TykTimeDB.OpenDB(aBase, aStatus, Ork_Write, Ork_OnDisk);
    TheBusyFlag = aStatus.Code() == OrkStatus::DatabaseLocked;
    // Among many requests, the lock file can also change under a taker
    // more often than the lock allows for: that is contention as well,
    // unless this process may not make it at all, which waiting does not
    // mend: the request is answered at once.
    bool contended =
        TheBusyFlag || (aStatus.Code() == OrkStatus::CannotCreateLockFile && MayMakeLockFile(aBase));
    if (!contended || OrkIofIsInteractive() || bound.HasPassed())
      return;
    timespec pause = {0, (poll + rand_r(&seed) % poll) * 1000000L};
    nanosleep(&pause, nullptr);
  }
}

bool TykAppManager::OpenForReading(const OrkDString& aBase, OrkStatus& aStatus)
{
  OrkStatus reading;
  TykTimeDB.OpenDB(aBase, reading, Ork_ReadOnly, Ork_OnDisk);
  // A writer that holds the database keeps readers out, and a database
  // that needs a rollback needs its lock: the reader's reason is the one then.
  if (reading.Code() == OrkStatus::DatabaseLocked || reading.Code() == OrkStatus::CannotOpenDatabase)
    aStatus = reading;
  if (!reading.IsOk())
    return false;
  aStatus = reading;
  OrkIofPrintfAsIs("No lock file can be made beside %s.db: the time database is open for reading only.\n",
               static_cast<const char*>(aBase));
  return true;
}

// The graphical mode asks in a dialog. Without a display the question can
// only be asked on the console of the command mode, answered by a line; end
// of input and every other mode decline.
bool TykAppManager::AskCreate(const OrkDString& aBase, bool aCommandMode)
{
  WexStatusWexHandle question;
  question.Create("WexStatus");
  question->SetId(TykIdQueryCreateDB);
  question->AddParameter("FileName", aBase);
  bool answer = false;
  if (WexAskQuestion(question, WexQueryOk::Keeps, answer))
    return answer;
  if (!aCommandMode)
    return false;
  OrkDString prompt;
  question->GetText(prompt);
  prompt += " (y/n) ";
  OrkDString line;
  if (!OrkIofReadLine(prompt, line))
    return false;
  return TykWithoutBlanks(line, true) == "y";
}

// The rebuilt start arguments still hold the mode's option. Taking it out
// changes nothing later: main has taken its mode options before it
// initialises the application.
bool TykAppManager::IsCommandMode(OrkArgs& aArgs)
{
  return aArgs.HasOption("-cmd");
}

namespace {
// The full name of the password database is in the system's charset, most
// often UTF-8: kept in ISO-8859-1 when it converts, else left out (the
// person then shows under the login) rather than stored as a text a load
// of the dump would refuse.
OrkDString AdmittedName(const OrkDString& aFullName)
{
  OrkDString kept, refusal;
  if (OrkCheckKeptText(aFullName, OrkTextKind::Line).IsOk())
    return aFullName;
  if (OrkTypedToLatin1(aFullName, true, kept, refusal) && OrkCheckKeptText(kept, OrkTextKind::Line).IsOk())
    return kept;
  return OrkDString();
}
} // namespace

bool TykAppManager::AdmitUser(OrkDString& aError)
{
  OrkDString login;
  OrkUtilUserName(login);
  OrkTransaction transaction(TykTimeDB);
  WexModelOrkHandle lib;
  TykMdlPerson::GetPersonLib(lib);
  // The running login becomes a person by the rule of every person made:
  // a login a load would refuse is told so, and no person is made.
  OrkRefusal named = lib->HasLibItem(login) ? OrkRefusal() : TykMdlPerson::CheckLogin(login);
  if (named.IsRefused()) {
    aError = named.Text();
    return false;
  }
  if (!lib->HasLibItem(login) && !TykTimeDB.IsReadOnly()) {
    TykMdlPersonOrkHandle person;
    person.NewObject(TykTimeDB);
    OrkDString fullName;
    OrkUtilUserFullName(fullName);
    // A login the library refuses (an empty one, or one beyond a full
    // list) leaves no person behind.
    if (lib->AddLibItemQuiet(login, person)) {
      person->SetFirstName(AdmittedName(fullName));
    } else {
      person.DeleteObject();
      OrkRefusal room = TykLibraryRoom(lib, "persons");
      aError = room.Text();
      if (room.IsRefused())
        return false;
    }
  }
  TykMdlPersonOrkHandle found;
  if (!TykMdlPerson::FindPerson(login, found) || !TykTimeDB.IsOpen()) {
    aError.Format("Sorry %s I don't know you, please go away.", (const char*)login);
    return false;
  }
  if (!transaction.Commit()) {
    aError.Format("The person %s could not be stored in the time database.", (const char*)login);
    return false;
  }
  return true;
}

void TykAppManager::GetSetupFileName(OrkDString& aOut)
{
  TykDataFileName("zemtra_setup", aOut);
}

OrkDatabase* TykAppManager::GetDatabase()
{
  return &TykTimeDB;
}

void TykAppManager::GetDefaultPrinter(WexMdlPrinterOrkHandle& aOut)
{
  TykUserPrinter(aOut);
}

// Root rights serve the shared default directory. A directory named by the
// environment is the caller's own and is never written with raised rights.
bool TykAppManager::UsesRaisedRights()
{
  OrkDString base;
  return !TykDataFileName("tramvok", base);
}
