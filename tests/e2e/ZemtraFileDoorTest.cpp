// The files a person names, through the real program: what is no regular
// file is refused at once in one line and the session goes on; a log file
// is never one of the data directory's own files, and a new one is
// private; a dump in UTF-8 is converted alike by load and by import.
#include "ZemtraGui.h"
#include "ZemtraRun.h"

#include <sys/stat.h>

#include <chrono>
#include <sstream>

using testing::HasSubstr;

namespace {
// A run that would hang on a FIFO is ended after a minute: its status then
// shows it (137), and the time it took says it waited.
struct TimedResult {
  ZemtraResult result;
  double seconds;
};

TimedResult RunWithin(const ZemtraDataDir& aDir, const std::string& aInput)
{
  std::ofstream(aDir.File(".stdin")) << aInput;
  std::string command = "cd '" + aDir.Path() + "' && TYKDIR='" + aDir.Path() + "' timeout -s KILL 60 '" ZEMTRA_BINARY
                        "' -cmd < .stdin > .stdout 2> .stderr";
  auto start = std::chrono::steady_clock::now();
  int status = system(command.c_str());
  TimedResult timed;
  timed.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  timed.result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  timed.result.out = aDir.Read(".stdout");
  timed.result.err = aDir.Read(".stderr");
  return timed;
}

mode_t ModeOf(const std::string& aPath)
{
  struct stat info = {};
  EXPECT_EQ(0, stat(aPath.c_str(), &info)) << aPath;
  return info.st_mode & 07777;
}
} // namespace

// load and exec of a FIFO nobody writes to, or of a folder, are refused at
// once with what the name is, each in one line, and the next command runs.
TEST(ZemtraFileDoor, LoadAndExecRefuseAFifoOrAFolderAtOnce)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  ASSERT_EQ(0, mkfifo(dir.File("fifo").c_str(), 0600));
  ASSERT_EQ(0, mkdir(dir.File("folder").c_str(), 0700));
  TimedResult run = RunWithin(dir, "load fifo\nexec fifo\nload folder\nexec folder\nrp P1 \"After them\"\nlp\n");
  const char* const refusals[] = {
      "Cannot open input file fifo (fifo: a FIFO, not a regular file).\n",
      "Cannot open command file fifo: a FIFO, not a regular file.\n",
      "Cannot open input file folder (folder: a directory, not a regular file).\n",
      "Cannot open command file folder: a directory, not a regular file.\n",
  };
  for (const char* refusal : refusals)
    EXPECT_EQ(1u, ZemtraCount(run.result.out, refusal)) << refusal << run.result.out;
  std::istringstream lines(run.result.out);
  int naming = 0;
  for (std::string line; std::getline(lines, line);)
    naming += line.find("fifo") != std::string::npos || line.find("folder") != std::string::npos;
  EXPECT_EQ(4, naming) << "one line each\n" << run.result.out;
  EXPECT_THAT(run.result.out, HasSubstr("P1\t- After them")) << "the session goes on";
  EXPECT_LT(run.seconds, 20) << run.result.out;
}

// -lf naming one of the database's files, also through a link, is refused
// with the reason and the file is left as it was; a new log file is the
// user's alone.
TEST(ZemtraFileDoor, ALogFileIsNeverTheDatabasesAndANewOneIsPrivate)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  ASSERT_EQ(0, dir.Run("-cmd", "rp P1 \"Logged\"\n").exitStatus);
  ASSERT_EQ(0, symlink("tramvok.bim", dir.File("link.log").c_str()));
  for (const std::string name : {"tramvok.bim", "tramvok.db", "zemtra_setup.db", "link.log"}) {
    std::string path = dir.File(name);
    std::string before = ZemtraReadFile(path);
    ZemtraResult refused = dir.Run("-cmd -lf '" + path + "'", "lp\n");
    EXPECT_NE(0, refused.exitStatus) << name;
    EXPECT_THAT(refused.out, HasSubstr("Cannot open log-file " + path + ": it is a file of the data directory " +
                                       dir.Path() + ".\n"))
        << name;
    EXPECT_EQ(before, ZemtraReadFile(path)) << name;
  }
  ZemtraResult logged = dir.Run("-cmd -logall -lf new.log", "lp\n");
  EXPECT_EQ(0, logged.exitStatus) << logged.out;
  EXPECT_THAT(dir.Read("new.log"), HasSubstr("Start logging"));
  EXPECT_EQ(0600u, ModeOf(dir.File("new.log")));
}

// -lf takes only a regular file it may append to: standard input by any
// of its names (a file or a pipe), the terminal and a device are refused in
// one line before the database is opened, so that no run reads its own log
// lines back as commands; the run ends at once and leaves no lock behind.
TEST(ZemtraFileDoor, ALogFileIsARegularFileThatIsNotTheInput)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::ofstream(dir.File("commands.txt")) << "lp\n";
  const struct {
    const char* log;
    const char* input;
    const char* why;
  } cases[] = {
      {"/dev/stdin", "< commands.txt", "it is the program's standard input"},
      {"/proc/self/fd/0", "< commands.txt", "it is the program's standard input"},
      {"/dev/fd/0", "< commands.txt", "it is the program's standard input"},
      {"/dev/stdin", "commands.txt |", "it is a FIFO, not a regular file"},
      {"/proc/self/fd/0", "commands.txt |", "it is a FIFO, not a regular file"},
      {"/dev/tty", "< commands.txt", "it is a device, not a regular file"},
      {"/dev/null", "< commands.txt", "it is a device, not a regular file"},
      {".", "< commands.txt", "it is a directory, not a regular file"},
  };
  for (const auto& c : cases) {
    std::string input = c.input;
    std::string run = "TYKDIR=" + ("'" + dir.Path() + "'") + " timeout 60 '" ZEMTRA_BINARY "' -cmd -lf " + c.log;
    std::string command = "cd " + ("'" + dir.Path() + "'") + " && " +
                          (input[0] == '<' ? run + " " + input : "cat " + input + " " + run) + " > out.txt 2>&1";
    int status = system(command.c_str());
    EXPECT_EQ(1, WIFEXITED(status) ? WEXITSTATUS(status) : -1) << c.log << " " << c.input;
    EXPECT_EQ("Cannot open log-file " + std::string(c.log) + ": " + c.why + ".\n", dir.Read("out.txt"))
        << c.log << " " << c.input;
    EXPECT_EQ("lp\n", dir.Read("commands.txt")) << c.log;
    EXPECT_FALSE(dir.Exists("tramvok.lock")) << c.log;
  }
  ZemtraResult after = dir.Run("-cmd", "lp\n");
  EXPECT_EQ(0, after.exitStatus) << after.out;
  EXPECT_THAT(after.out, testing::Not(HasSubstr("locked"))) << after.out;
}

namespace {
const uid_t TheOtherLogin = 65534;

// A shell command run as another login, one that needs no account.
void AsOtherLogin(const std::string& aFolder, const std::string& aCommand)
{
  std::string command = "cd '" + aFolder + "' && setpriv --reuid " + std::to_string(TheOtherLogin) + " --regid " +
                        std::to_string(TheOtherLogin) + " --clear-groups sh -c '" + aCommand + "'";
  ASSERT_EQ(0, system(command.c_str())) << aCommand;
}

void Stop(ZemtraGuiRun& aRun)
{
  aRun.Signal(SIGINT);
  EXPECT_EQ(0, aRun.WaitForExit());
}

// The phone list's text window of a run in aFolder, and its Save pressed.
std::string SavePhoneList(ZemtraGuiRun& aRun)
{
  std::string persons = aRun.WaitForWindow("Zemtra persons");
  EXPECT_NE("", persons) << aRun.Report();
  ZemtraClickIn(persons, 80, 343);
  std::string text = aRun.WaitForWindow("Zemtra text");
  EXPECT_NE("", text) << aRun.Report();
  ZemtraClickIn(text, 22, 463);
  return text;
}

// The error dialog's answer: it must come within a few seconds.
void AnswerError(ZemtraGuiRun& aRun, const std::string& aName)
{
  std::string error = aRun.WaitForWindow("Error", 5);
  ASSERT_NE("", error) << aName << ": the refusal is shown at once\n" << aRun.Report();
  ZemtraScreenshot(error, "SaveRefused-" + aName);
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + error + " key Return").c_str()));
  EXPECT_TRUE(aRun.WaitUntilGone("Error"));
}
} // namespace

// In a folder everybody writes to, the text window's Save never writes
// what another login put at the file's name: a link to the user's own
// file, a file, a FIFO. Each is refused at once with the reason, the other
// login's things are as they were, and nothing holds the window: it ends at
// once when asked, and the time database it held takes a change.
TEST(ZemtraGui, SaveInASharedFolderLeavesOtherLoginsFiles)
{
  ZEMTRA_NEEDS_DISPLAY();
  if (geteuid() != 0)
    GTEST_SKIP() << "another login's files need root";
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraOpenAtStart(dir, {{"TykWrpLibPerson", "TykPersonListTool"}});
  std::ofstream(dir.File("own.txt")) << "the user's own\n";
  ZemtraTempDir shared;
  ASSERT_EQ(0, chmod(shared.Path().c_str(), 01777));
  struct Case {
    const char* name;
    std::string make;
    const char* kind;
  } cases[] = {
      {"link", "ln -s " + dir.File("own.txt") + " PhoneList.txt", "a symbolic link"},
      {"file", "echo theirs > PhoneList.txt", "a file"},
      {"fifo", "mkfifo -m 666 PhoneList.txt", "a FIFO"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(shared.File("PhoneList.txt"));
    ASSERT_NO_FATAL_FAILURE(AsOtherLogin(shared.Path(), c.make));
    struct stat before = {};
    ASSERT_EQ(0, lstat(shared.File("PhoneList.txt").c_str(), &before));
    ZemtraGuiRun run(dir, "-dev", shared.Path());
    std::string text = SavePhoneList(run);
    ASSERT_NO_FATAL_FAILURE(AnswerError(run, c.name));
    EXPECT_NE("", run.WaitForWindow("Zemtra text", 2)) << "the window stays with its text";
    Stop(run);
    EXPECT_TRUE(ZemtraChangeTimeDB(dir.Path(), [] {})) << c.name << ": the time database is free";
    EXPECT_THAT(run.Out(), HasSubstr("PhoneList.txt is " + std::string(c.kind) +
                                     " of another user in a folder everybody writes to: not written."))
        << c.name;
    struct stat after = {};
    ASSERT_EQ(0, lstat(shared.File("PhoneList.txt").c_str(), &after));
    EXPECT_EQ(before.st_ino, after.st_ino) << c.name;
    EXPECT_EQ(before.st_mtime, after.st_mtime) << c.name;
    EXPECT_EQ(TheOtherLogin, after.st_uid) << c.name;
    if (S_ISREG(after.st_mode)) {
      EXPECT_EQ("theirs\n", ZemtraReadFile(shared.File("PhoneList.txt")));
    }
  }
  EXPECT_EQ("the user's own\n", dir.Read("own.txt"));
}

// A report file the user made read-only is never replaced, by the Save
// button or by Save in the question of a close; the window says why.
TEST(ZemtraGui, SaveNeverReplacesAReadOnlyFile)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraOpenAtStart(dir, {{"TykWrpLibPerson", "TykPersonListTool"}});
  std::ofstream(dir.File("PhoneList.txt")) << "kept\n";
  ASSERT_EQ(0, chmod(dir.File("PhoneList.txt").c_str(), 0400));
  ZemtraGuiRun run(dir, "-dev");
  std::string text = SavePhoneList(run);
  std::string error = run.WaitForWindow("Error", 5);
  ASSERT_NE("", error) << run.Report();
  EXPECT_TRUE(ZemtraShowsText(dir, error, "Permission denied"));
  ASSERT_NO_FATAL_FAILURE(AnswerError(run, "read-only"));
  ZemtraClickIn(text, 200, 200);
  ASSERT_EQ(0, system("xdotool type --delay 20 'edited'"));
  ZemtraClickIn(text, 150, 463);
  std::string question = run.WaitForWindow("Query", 5);
  ASSERT_NE("", question) << "the close asks about the edit\n" << run.Report();
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + question + " key Return").c_str()));
  ASSERT_NO_FATAL_FAILURE(AnswerError(run, "read-only-on-close"));
  EXPECT_NE("", run.WaitForWindow("Zemtra text", 2)) << "the window stays with the edit";
  Stop(run);
  EXPECT_EQ("kept\n", dir.Read("PhoneList.txt"));
  EXPECT_EQ(0400u, ModeOf(dir.File("PhoneList.txt")));
}

// A dump that holds UTF-8 is converted by the import window as load
// converts it: both store the same ISO-8859-1 text and say so.
TEST(ZemtraGui, ImportConvertsUtf8AsLoadDoes)
{
  ZEMTRA_NEEDS_DISPLAY();
  const std::string utf8 = "%TramvokDump {\n %Projects {\n  %TykMdlProject : \"P1\" {\n"
                           "   TheDescription = \"Caf\xc3\xa9 \xc3\xa0 la M\xc3\xbcller\";\n  }\n }\n}\n";
  ZemtraDataDir loaded, imported;
  loaded.PrepareAll();
  imported.PrepareAll();
  std::ofstream(loaded.File("utf8.dmp")) << utf8;
  std::ofstream(imported.File("utf8.dmp")) << utf8;
  ZemtraResult load = loaded.Run("-cmd", "load utf8.dmp\ndump after.dmp\n");
  EXPECT_THAT(load.out, HasSubstr("Converted: utf8.dmp holds UTF-8; it is loaded as ISO-8859-1.\n"));
  ZemtraOpenAtStart(imported, {{"TykWrpImport", "TykImportTool"}});
  {
    ZemtraGuiRun run(imported, "-dev -lf run.log");
    std::string importer = run.WaitForWindow("Zemtra import");
    ASSERT_NE("", importer) << run.Report();
    ASSERT_NO_FATAL_FAILURE(ZemtraImportFile(run, importer, "utf8.dmp"));
    for (int i = 0; i < 50 && imported.Read("run.log").find("Create project: P1") == std::string::npos; i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Stop(run);
  }
  EXPECT_THAT(imported.Read("run.log"),
              HasSubstr("Converted: " + imported.File("utf8.dmp") + " holds UTF-8; it is loaded as ISO-8859-1.\n"));
  ASSERT_EQ(0, imported.Run("-cmd", "dump after.dmp\n").exitStatus);
  EXPECT_THAT(loaded.Read("after.dmp"), HasSubstr("TheDescription = \"Caf\xe9 \xe0 la M\xfcller\";"));
  EXPECT_EQ(ZemtraDumpBody(loaded.File("after.dmp")), ZemtraDumpBody(imported.File("after.dmp")));
}
