// The zemtra executable: start-up, the modes in their fixed order, shut-down.
#include "CgiArgs.h"
#include "CgiCmdProcessor.h"
#include "CgiErrorLog.h"
#include "CgiLoginToken.h"
#include "CgiServerLogin.h"
#include "OrkArgs.h"
#include "OrkCmdManager.h"
#include "OrkCommand.h"
#include "OrkDatabase.h"
#include "OrkFileStorage.h"
#include "OrkFiles.h"
#include "OrkIof.h"
#include "OrkTransaction.h"
#include "OrkUtil.h"
#include "WexAppManager.h"
#include "WexLogger.h"
#include "WexModel.h"
#include "WexMonitor.h"
#include "WexObject.h"
#include "WexSettings.h"
#include "WexSetupManager.h"
#include "WexSignals.h"
#include "WexToolManager.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Modes {
  bool compile = false;
  bool addsrc = false;
  bool strip = false;
  bool dev = false;
  bool cmd = false;
  bool exec = false;
  bool createsdb = false;
  bool cgi = false;
  bool logged = true;
  OrkDString execFile;

  bool Graphical() const { return !(compile || addsrc || strip || cmd || exec || cgi); }
  bool WritesSetup() const { return dev || strip || compile || addsrc; }
  // Compiling, adding sources and stripping work on the setup database
  // alone: a data directory can be prepared before the application's own
  // database exists, and such a run never creates it.
  bool NeedsApplication() const { return cmd || exec || cgi || Graphical(); }
};

void PrintUsage(const char* program)
{
  OrkIofPrintf("Usage: %s [options]\n", program);
  OrkIofPrintf("Options:\n");
  OrkIofPrintf("   -help                      Print this help text.\n");
  OrkIofPrintf("   -compile [source file(s)]  Compile description source.\n");
  OrkIofPrintf("   -addsrc [source file(s)]   Add source to make utility.\n");
  OrkIofPrintf("   -strip                     Remove make information.\n");
  OrkIofPrintf("   -dev                       Open development tools.\n");
  OrkIofPrintf("   -cmd                       Start in command mode.\n");
  OrkIofPrintf("   -exec <Command file>       Execute command file.\n");
  OrkIofPrintf("   -log                       Opens logger tool.\n");
  OrkIofPrintf("   -logall                    Switch log on all.\n");
  OrkIofPrintf("   -lf <log file>             Assign a trace log file.\n");
  OrkIofPrintf("   -createsdb                 Create setup db if does not exist.\n");
  OrkIofPrintf("   -nwc                       Disable wait-cursor for slow X-servers.\n");
  OrkIofPrintf("It is also possible to specify any standard X option.\n");
}

// A log file that cannot be opened ends the run: its trace would be lost.
bool SetLogOptions(OrkArgs& args)
{
  OrkDString logFile;
  if (args.GetOption("-lf", logFile)) {
    if (logFile.IsEmpty() || logFile[0] == '-') {
      OrkIofPrintf("Option -lf needs the name of a log file.\n");
      return false;
    }
    // Tried first, so that the reason is told once, before the log is
    // switched over.
    OrkDString why;
    FILE* log = OrkOpenLogFile(logFile, why);
    if (log == nullptr) {
      OrkIofPrintfAsIs("Cannot open log-file %s: %s.\n", static_cast<const char*>(logFile), static_cast<const char*>(why));
      return false;
    }
    fclose(log);
    if (!WexSetLogFile(logFile))
      return false;
  }
  if (args.HasOption("-logall"))
    WexTraceOn(~0);
  return true;
}

Modes TakeOptions(OrkArgs& args)
{
  Modes modes;
  modes.compile = args.HasOption("-compile");
  modes.addsrc = args.HasOption("-addsrc");
  modes.strip = args.HasOption("-strip");
  modes.dev = args.HasOption("-dev");
  modes.cmd = args.HasOption("-cmd");
  modes.exec = args.GetOption("-exec", modes.execFile);
  if (args.HasOption("-nwc"))
    WexToolMgr->SetUseBusyCursor(false);
  modes.createsdb = args.HasOption("-createsdb");
  modes.logged = SetLogOptions(args);
  return modes;
}

bool TheWebRequest = false;

// A start-up failure. Without a display there is nobody to confirm a panic
// dialog: the text is logged and the program ends with status 1. A web
// request still gets its page, which tells whether trying again may help.
[[noreturn]] void Panic(const char* text)
{
  // A web request's failure is logged once, on its status line.
  if (!TheWebRequest) {
    WexToolMgr->Panic("%s", text);
    WexToolMgr->MainLoop();
  } else {
    bool busy = WexAppMgr->IsDatabaseBusy() || SetupDatabaseWasBusy();
    CgiCmdProcessor::AnswerFailure(busy ? "503 Service Unavailable" : "500 Internal Server Error",
                                   busy ? "The database is busy, please try again." : "The service is not available.",
                                   text);
  }
  exit(1);
}

// Adds the named sources for make and compiles them, as asked; true when
// each was taken and the result is stored.
bool CompileSources(OrkArgs& args, bool compile, bool addsrc)
{
  bool compiled = true;
  WexSetupDB.StartTransaction();
  OrkDString file;
  while (args.GetNext(file)) {
    if (addsrc && WexSetupMgr->AddMakeFile(file))
      OrkIofPrintfAsIs("Adding for make: %s\n", static_cast<const char*>(file));
    else if (addsrc && access(file, R_OK) != 0) {
      OrkIofPrintfAsIs("Cannot add %s for make: %s.\n", static_cast<const char*>(file), strerror(errno));
      compiled = false;
    }
    if (compile) {
      OrkIofPrintfAsIs("Compiling: %s\n", static_cast<const char*>(file));
      if (!WexSetupMgr->LoadSource(file))
        compiled = false;
    }
  }
  // What was compiled counts only once it is stored.
  if (!WexSetupDB.CommitTransaction()) {
    OrkIofPrintf("Cannot store the compiled sources in the setup database.\n");
    compiled = false;
  }
  return compiled;
}

bool Strip()
{
  WexSetupDB.StartTransaction();
  bool stripped = WexSetupMgr->StripMakeList();
  if (!WexSetupDB.CommitTransaction() || !stripped) {
    OrkIofPrintf("Cannot store the setup database without its make information.\n");
    return false;
  }
  OrkIofPrintf("All information for make-tool removed...\n");
  return true;
}

// Without a tool manager nothing schedules deletion passes: objects that a
// command released are deleted once it has run, so they never pile up.
void DeleteReleasedObjects(const char*, OrkCommand*)
{
  while (!DeletePendingObjects())
    ;
}

void RunCommandMode()
{
  OrkDString version, name, prompt;
  WexAppMgr->GetAppVersion(version);
  WexAppMgr->GetAppName(name);
  prompt.Format("%s> ", static_cast<const char*>(name));
  OrkGlobalCmdManager.SetPrgName(version);
  OrkGlobalCmdManager.SetPrompt(prompt);
  OrkGlobalCmdManager.SetPostHook(DeleteReleasedObjects);
  OrkGlobalCmdManager.Run();
}

// False when the command file failed (it could not be read, or one of
// its commands failed).
bool RunExec(const OrkDString& file)
{
  // The file is one word, whatever blanks its name holds.
  const char* words[] = {"exec", file};
  OrkArgs args(2, words);
  return OrkGlobalCmdManager.ExecCommand("exec", args) != OrkCommand::Failed;
}

// Opens the display with the real user's rights only: a set-user-id
// program gives up its raised rights for good first, before Xlib and Xt
// read anything for the display.
struct DisplayOpener {
  int& argc;
  char** argv;
  OrkDString appName;
  OrkDString appClass;

  bool Open() const
  {
    if (OrkUtilIsSetUserId() && !OrkUtilDropRights())
      return false;
    return WexToolMgr->OpenDisplay(argc, argv, appName, appClass);
  }
};

// A data directory that is not there (no TYKDIR, on a machine without a
// shared installation) is told as such, not as the lock file it lacks.
bool DataDirectoryIsThere(const OrkDString& setupFile, OrkDString& error)
{
  std::string folder = static_cast<const char*>(setupFile);
  folder.erase(folder.find_last_of('/') == std::string::npos ? 0 : folder.find_last_of('/'));
  struct stat info;
  if (folder.empty() || stat(folder.c_str(), &info) == 0 || errno != ENOENT)
    return true;
  error.Format("There is no data directory %s: set TYKDIR to the data directory (scripts/run.sh sets it to data/ "
               "of the checkout).",
               folder.c_str());
  return false;
}

void OpenSetup(const OrkDString& setupFile, const Modes& modes, const DisplayOpener& display)
{
  OrkDString error;
  if (!DataDirectoryIsThere(setupFile, error)) {
    if (modes.Graphical())
      display.Open();
    Panic(error);
  }
  if (OpenSetupDatabase(setupFile, error, modes.WritesSetup(), modes.createsdb))
    return;
  OrkUtilAddOpenReason(setupFile + ".db", error);
  OrkIofPrintfAsIs("Database: %s\n", static_cast<const char*>(setupFile));
  OrkIofPrintfAsIs("%s\n", static_cast<const char*>(error));
  // The modes without a display log the failure and end with status 1.
  if (modes.Graphical())
    display.Open();
  Panic(error);
}

// A set-user-id program changes no setup database: its options that would
// are refused before anything is opened.
bool RefusesSetupChanges(const Modes& modes)
{
  const char* option = modes.compile ? "-compile FILE"
                       : modes.addsrc ? "-addsrc FILE"
                       : modes.strip  ? "-strip"
                       : modes.createsdb ? "-createsdb" : nullptr;
  OrkDString line;
  if (option == nullptr ||
      !WexSetupManager::RefusesChangeHere("-compile, -addsrc, -strip and -createsdb are refused", option, line))
    return false;
  OrkIofPrintfAsIs("%s\n", static_cast<const char*>(line));
  return true;
}

// A display not yet open (aDisplay, a set-user-id start that opens the
// databases first) is opened for the failure's dialog, as for the others.
void InitializeApplication(OrkArgs& args, int argc, const char** argv, const Modes& modes,
                           const DisplayOpener* aDisplay = nullptr)
{
  args.Initialize(argc, argv);
  if (modes.compile)
    args.HasOption("-compile");
  if (modes.addsrc)
    args.HasOption("-addsrc");
  OrkDString error;
  if (modes.NeedsApplication() && !WexAppMgr->Initialize(args, error)) {
    if (error.IsEmpty())
      error = "Cannot initialize application.";
    if (aDisplay && modes.Graphical())
      aDisplay->Open();
    Panic(error);
  }
}

void ShutDown();
bool CloseAndSayBye();

// The framework settings, created when missing, then the handlers, the
// first tools and the event loop.
void RunGraphicalMode(OrkArgs& args, const Modes& modes)
{
  {
    OrkTransaction setup(WexGetSetupDatabase());
    OrkTransaction application(WexAppMgr->GetDatabase());
    WexSettingsOrkHandle settings;
    WexSettings::GetSettings(settings);
    application.Commit();
    setup.Commit();
  }
  WexInstallXErrorHandler(ShutDown);
  WexInitSignalHandlers();
  if (args.HasOption("-log"))
    WexOpenLoggerTool();
  if (!WexToolMgr->OpenNamedTool("MainTool"))
    WexToolMgr->Panic("Cannot open main tool(s).");
  // Development tools refused (to a login outside their groups) are said
  // so in the error dialog; the main tool goes on.
  if (modes.dev)
    WexToolMgr->OpenNamedTool("WexDevelopmentTool");
  WexToolMgr->MainLoop();
}

void ShutDown()
{
  CloseAndSayBye();
}

// False when a database could not be closed at its last commit.
bool CloseAndSayBye()
{
  DeleteReleasedObjects(nullptr, nullptr);
  delete WexAppMgr;
  WexAppMgr = nullptr;
  delete WexToolMgr;
  WexToolMgr = nullptr;
  delete WexSetupMgr;
  WexSetupMgr = nullptr;
  // A close that fails says so before the last words. It loses nothing:
  // every change it was told of was on the disk before.
  bool closed = OrkDatabase::CloseAllAtEnd();
  OrkIofPrintf("Bye...\n");
  return closed;
}

// A reader that went away (a dump into a pipe) makes the write fail with
// EPIPE, a failed command, instead of ending the program. A handler, not
// SIG_IGN: a program started from here gets the default again at its exec.
void KeepGoingOnBrokenPipes()
{
  struct sigaction action = {};
  action.sa_handler = [](int) {};
  sigemptyset(&action.sa_mask);
  sigaction(SIGPIPE, &action, nullptr);
}

} // namespace

int main(int argc, char** argv)
{
  KeepGoingOnBrokenPipes();
  // A set-user-id program works with the real user's rights from its first
  // step (the log file of -lf included): it raises them only to open the
  // databases.
  if (!OrkUtilLowerRights()) {
    fprintf(stderr, "Cannot lower the rights of the program: %s.\n", strerror(errno));
    return 1;
  }
  // However the program ends, it gives the raised rights up for good first:
  // a process that still holds them in its saved ids cannot be inspected by
  // its own tools at the end (the sanitizers' leak check).
  atexit([] { OrkUtilDropRights(); });
  const char** constArgv = const_cast<const char**>(argv);
  CgiArgs request;
  // A web server's call is answered by a page whatever it holds; it never
  // takes another road, and asks nothing. Its command line is not read at
  // all: a server may pass words of the query there, and no request may
  // choose an option.
  bool cgi = request.IsWebServerCall();
  // The web road of a set-user-id program is the web server's alone: for
  // anybody else a request's environment is refused before anything is
  // counted or opened.
  OrkDString notServer;
  if (cgi && !CgiServerLogin::Admits(notServer)) {
    fprintf(stderr, "%s\n", static_cast<const char*>(notServer));
    return 1;
  }
  if (cgi)
    CgiErrorLog::Start();
  if (cgi && argc > 1)
    argc = 1;
  // A request refused as it arrived is answered before anything starts:
  // whatever it holds costs no more than its header.
  if (cgi && request.Refusal().IsRefused()) {
    CgiCmdProcessor::AnswerFailure(request.RefusalStatus(), request.Refusal().Text());
    return 0;
  }
  // The login key is read before the time database is taken: a key file
  // that cannot be read must not keep the database from other requests.
  // A web request keeps the installation's rights for its whole run (see
  // below), and the key is one of the installation's files.
  OrkDString keyProblem;
  if (cgi) {
    OrkUtilRaiseRights();
    CgiLoginToken::KeyIsUsable(keyProblem);
  }
  OrkArgs args(argc, constArgv);
  TheWebRequest = cgi;
  if (cgi)
    OrkIofSetBatch();

  WexSetupMgr = new WexSetupManager;
  OrkRequire(WexSetupMgr != nullptr, "WexSetupMgr");
  WexToolMgr = new WexToolManager;
  OrkRequire(WexToolMgr != nullptr, "WexToolMgr");
  WexAppMgr = WexCreateAppManager();
  OrkRequire(WexAppMgr != nullptr, "WexAppMgr");

  if (args.HasOption("-help")) {
    PrintUsage(argv[0]);
    return 0;
  }
  Modes modes = TakeOptions(args);
  modes.cgi = cgi;
  if (!modes.logged)
    return 1;

  OrkDString appName, appClass, setupFile;
  WexAppMgr->GetAppName(appName);
  WexAppMgr->GetAppClass(appClass);
  WexAppMgr->GetSetupFileName(setupFile);
  if (RefusesSetupChanges(modes))
    return 1;
  // A set-user-id program raises its rights to open the databases, and
  // only then opens the display; a web request, which names no file, keeps
  // them for its whole run: it lets the database go and opens it again.
  bool raised = WexAppMgr->UsesRaisedRights() && OrkUtilRaiseRights();
  if (raised)
    OrkFileStorage::MakeLogsAtOpen();
  else if (OrkUtilIsSetUserId() && !OrkUtilDropRights())
    Panic("Cannot give up raised user rights.");
  DisplayOpener display{argc, argv, appName, appClass};

  OpenSetup(setupFile, modes, display);
  if (!WexSetupMgr->Initialize())
    Panic("Cannot initialize WEX setup.");
  if (raised) {
    InitializeApplication(args, argc, constArgv, modes, &display);
    if (!modes.cgi && !OrkUtilDropRights())
      Panic("Cannot give up raised user rights.");
  }
  if (modes.Graphical() && !display.Open())
    Panic("Cannot initialize tool system.");
  if (modes.Graphical()) {
    WexLoggerWexHandle logger;
    logger.Create();
    WexSetLogger(logger);
  }
  if (!raised)
    InitializeApplication(args, argc, constArgv, modes);

  int result = 0;
  if ((modes.compile || modes.addsrc) && !CompileSources(args, modes.compile, modes.addsrc))
    result = 1;
  if (modes.strip && !Strip())
    result = 1;
  if (modes.cmd)
    RunCommandMode();
  if (modes.exec && !RunExec(modes.execFile))
    result = 1;
  if (modes.cgi) {
    CgiCmdProcessor::Process(request);
    CgiCmdProcessor::EndAnswer();
  }
  if (modes.Graphical())
    RunGraphicalMode(args, modes);

  // A setup database is moved by its data file alone (see
  // scripts/prepare-data.sh): a commit that its close could not put there
  // lives in the log only, and the run fails.
  bool buildsSetup = modes.compile || modes.addsrc || modes.strip || modes.createsdb;
  if (!CloseAndSayBye() && buildsSetup)
    result = 1;
  return result;
}
