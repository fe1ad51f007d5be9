// Start-up of the real executable: options, the setup and time databases of
// a fresh data directory, the lock held by another process.
#include "ZemtraRun.h"

using ::testing::HasSubstr;

TEST(ZemtraStartup, HelpPrintsUsageAndOpensNothing)
{
  ZemtraDataDir dir;
  ZemtraResult result = dir.Run("-help -cmd");
  EXPECT_EQ(0, result.exitStatus);
  EXPECT_THAT(result.out, HasSubstr("Usage: "));
  EXPECT_THAT(result.out, HasSubstr("   -exec <Command file>       Execute command file.\n"));
  EXPECT_THAT(result.out, HasSubstr("It is also possible to specify any standard X option.\n"));
  EXPECT_FALSE(dir.Exists("zemtra_setup.db"));
}

TEST(ZemtraStartup, MissingSetupDatabaseIsReportedWithoutDisplay)
{
  ZemtraDataDir dir;
  ZemtraResult result = dir.Run("-cmd");
  EXPECT_EQ(1, result.exitStatus);
  EXPECT_THAT(result.out, HasSubstr("Database: " + dir.File("zemtra_setup") + "\n"));
  EXPECT_THAT(result.out, HasSubstr("Panic Cannot open database"));
  EXPECT_FALSE(dir.Exists("tramvok.db"));
}

// A data directory whose path holds a letter beyond ASCII, in the
// terminal's charset as the environment hands it over, is named as it was
// given, in a UTF-8 locale as in C.
TEST(ZemtraStartup, APathBeyondAsciiIsNamedAsGiven)
{
  for (const char* locale : {"C.UTF-8", "C"}) {
    SCOPED_TRACE(locale);
    ZemtraTempDir root;
    const std::string path = root.File("j\xc3\xbcrgen");
    std::filesystem::create_directories(path);
    std::ofstream(root.File(".stdin")).close();
    const int status = ZemtraInLocale(locale, [&] {
      return ZemtraRunCommand(path, path, "-cmd", root.File(".stdin"), root.File(".stdout"), root.File(".stderr"));
    });
    EXPECT_EQ(1, status);
    const std::string out = root.Read(".stdout");
    EXPECT_THAT(out, HasSubstr("Database: " + path + "/zemtra_setup\n"));
    EXPECT_THAT(out, HasSubstr("Cannot open database: " + path + "/zemtra_setup ("));
  }
}

TEST(ZemtraStartup, GraphicalModeWithoutDisplayEndsWithStatusOne)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraResult result = dir.Run("-display :none");
  EXPECT_EQ(1, result.exitStatus);
  EXPECT_THAT(result.out + result.err, HasSubstr("Can't open display"));
}

TEST(ZemtraStartup, TimeDatabaseIsCreatedOnlyAfterYes)
{
  ZemtraDataDir dir;
  dir.SetupDatabase();
  ZemtraResult declined = dir.Run("-cmd", "");
  EXPECT_EQ(1, declined.exitStatus);
  EXPECT_THAT(declined.out, HasSubstr(" (y/n) "));
  EXPECT_THAT(declined.out, HasSubstr("Panic "));
  EXPECT_FALSE(dir.Exists("tramvok.db"));

  ZemtraResult created = dir.Run("-cmd", "y\nlw\n");
  EXPECT_EQ(0, created.exitStatus);
  EXPECT_TRUE(dir.Exists("tramvok.db"));
  EXPECT_THAT(created.out, HasSubstr("Bye...\n"));
}

TEST(ZemtraStartup, CompilingNeverCreatesTheTimeDatabase)
{
  ZemtraDataDir dir;
  dir.PrepareSetup();
  EXPECT_TRUE(dir.Exists("zemtra_setup.db"));
  EXPECT_FALSE(dir.Exists("tramvok.db"));
}

TEST(ZemtraStartup, LoginIsAdmittedOnce)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraResult first = dir.Run("-cmd", "dump persons1.dmp\n");
  ZemtraResult second = dir.Run("-cmd", "dump persons2.dmp\n");
  ASSERT_EQ(0, second.exitStatus) << second.out;
  std::string dump = dir.Read("persons2.dmp");
  size_t persons = 0;
  for (size_t at = dump.find("TykMdlPerson"); at != std::string::npos; at = dump.find("TykMdlPerson", at + 1))
    persons++;
  EXPECT_EQ(1u, persons) << dump;
  EXPECT_EQ(dir.Read("persons1.dmp").substr(dump.find("TramvokDump")), dump.substr(dump.find("TramvokDump")));
}

// -exec runs a command file as the command mode would, and its exit status
// tells whether every command of it went through.
TEST(ZemtraStartup, ExecRunsACommandFile)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::ofstream(dir.File("cmds.txt")) << "rp P1 first\nrt 261214 P1 7.5 n\nlpt P1\n";
  ZemtraResult result = dir.Run("-exec cmds.txt");
  EXPECT_EQ(0, result.exitStatus) << result.out;
  EXPECT_THAT(result.out, ::testing::Not(HasSubstr("not found")));
  EXPECT_THAT(result.out, HasSubstr("7.5"));
  EXPECT_THAT(result.out, HasSubstr("Bye...\n"));

  std::ofstream(dir.File("failing.txt")) << "rt 261215 NONE 1 n\nrt 261215 P1 2 n\n";
  ZemtraResult failing = dir.Run("-exec failing.txt");
  EXPECT_EQ(1, failing.exitStatus);
  EXPECT_THAT(failing.out, HasSubstr("Project NONE not found.\nCommand failed...\n"));
  EXPECT_THAT(failing.out, HasSubstr("1 of the commands in failing.txt failed.\n"));
  // One failed line, one "Command failed...".
  EXPECT_EQ(1u, ZemtraCount(failing.out, "Command failed..."));
  EXPECT_THAT(dir.Run("-cmd", "lpt P1\n").out, HasSubstr("2.0")) << "the commands after a failed one run";

  std::ofstream(dir.File("self.txt")) << "exec self.txt\n";
  ZemtraResult self = dir.Run("-exec self.txt");
  EXPECT_EQ(1, self.exitStatus);
  EXPECT_THAT(self.out, HasSubstr("Command file self.txt not run: command files run each other 16 deep.\n"));

  // A quote left open fails its line, which does not run nor read the
  // standard input for what the line lacks.
  std::ofstream(dir.File("quote.txt")) << "rp \"P2 open\nrt 261216 P1 1 n\n";
  ZemtraResult quote = dir.Run("-exec quote.txt", "P9\nfrom the input\n");
  EXPECT_EQ(1, quote.exitStatus);
  EXPECT_THAT(quote.out, HasSubstr("A quote is left open: the line is not run.\nLine 1 of quote.txt failed: rp "
                                   "\"P2 open\n"))
      << quote.out;
  EXPECT_THAT(quote.out, Not(HasSubstr("Project description:"))) << quote.out;
  std::string projects = dir.Run("-cmd", "lp\n").out;
  EXPECT_THAT(projects, Not(HasSubstr("P2"))) << projects;
  EXPECT_THAT(projects, Not(HasSubstr("P9"))) << projects;

  ZemtraResult missing = dir.Run("-exec none.txt");
  EXPECT_EQ(1, missing.exitStatus);
  EXPECT_THAT(missing.out, HasSubstr("Cannot open command file none.txt: No such file or directory.\n"));
}

// An option whose file cannot be used says why once and fails the run.
TEST(ZemtraStartup, UnusableOptionFilesFailTheRun)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraResult addsrc = dir.Run("-addsrc /nonexistent.td");
  EXPECT_EQ(1, addsrc.exitStatus);
  EXPECT_THAT(addsrc.out, HasSubstr("Cannot add /nonexistent.td for make: No such file or directory.\n"));
  ZemtraResult log = dir.Run("-cmd -lf", "lp\n");
  EXPECT_EQ(1, log.exitStatus);
  EXPECT_EQ("Option -lf needs the name of a log file.\n", log.out + log.err);
  ZemtraResult unopened = dir.Run("-cmd -lf nodir/x.log", "lp\n");
  EXPECT_EQ(1, unopened.exitStatus);
  EXPECT_EQ("Cannot open log-file nodir/x.log: No such file or directory.\n", unopened.out + unopened.err);
}

TEST(ZemtraStartup, CompileFailureGivesExitStatusOne)
{
  ZemtraDataDir dir;
  dir.SetupDatabase();
  std::ofstream(dir.File("broken.msg")) << "this is { not a message source\n";
  std::ofstream(dir.File("notes.xx")) << "text\n";
  ZemtraResult result = dir.Run("-compile broken.msg notes.xx " ZEMTRA_SOURCE_DIR "/setup/tyk.msg");
  EXPECT_EQ(1, result.exitStatus);
  EXPECT_THAT(result.out, HasSubstr("Compiling: broken.msg\n"));
  EXPECT_THAT(result.out + result.err, HasSubstr("Unknown file suffix."));
  EXPECT_THAT(result.out, HasSubstr("Compiling: " ZEMTRA_SOURCE_DIR "/setup/tyk.msg\n"));
  EXPECT_THAT(result.out, HasSubstr("Bye...\n"));

  ZemtraResult empty = dir.Run("-compile");
  EXPECT_EQ(0, empty.exitStatus);
}

TEST(ZemtraStartup, StripRemovesTheMakeList)
{
  ZemtraDataDir dir;
  dir.SetupDatabase();
  ZemtraResult added = dir.Run("-addsrc " ZEMTRA_SOURCE_DIR "/setup/tyk.msg");
  EXPECT_EQ(0, added.exitStatus);
  EXPECT_THAT(added.out, HasSubstr("Adding for make: " ZEMTRA_SOURCE_DIR "/setup/tyk.msg\n"));
  ZemtraResult again = dir.Run("-addsrc " ZEMTRA_SOURCE_DIR "/setup/tyk.msg");
  EXPECT_THAT(again.out, ::testing::Not(HasSubstr("Adding for make")));
  ZemtraResult stripped = dir.Run("-strip");
  EXPECT_EQ(0, stripped.exitStatus);
  EXPECT_THAT(stripped.out, HasSubstr("All information for make-tool removed...\n"));
  ZemtraResult readded = dir.Run("-addsrc " ZEMTRA_SOURCE_DIR "/setup/tyk.msg");
  EXPECT_THAT(readded.out, HasSubstr("Adding for make: "));
}

TEST(ZemtraStartup, SecondProcessIsRefusedWhileTheFirstHoldsTheDatabase)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraHolder first(dir);
  ASSERT_TRUE(first.WaitForPrompt());

  ZemtraResult second = dir.Run("-cmd", "lp\n");
  EXPECT_EQ(1, second.exitStatus);
  EXPECT_THAT(second.out, HasSubstr("Database locked by other user: "));
  EXPECT_THAT(second.out, HasSubstr(":" + std::to_string(first.Pid()) + " "));

  // The same database reached through a linked data file is refused for
  // the lock alone: the link, which the storage follows, is no reason.
  ZemtraDataDir linked;
  std::filesystem::copy_file(dir.File("zemtra_setup.db"), linked.File("zemtra_setup.db"));
  ASSERT_EQ(0, symlink(dir.File("tramvok.db").c_str(), linked.File("tramvok.db").c_str()));
  ZemtraResult throughLink = linked.Run("-cmd", "lp\n");
  EXPECT_EQ(1, throughLink.exitStatus);
  EXPECT_THAT(throughLink.out, HasSubstr("Database locked by other user: ")) << throughLink.out;
  EXPECT_THAT(throughLink.out, Not(HasSubstr("symbolic link"))) << throughLink.out;

  first.Kill();
  ZemtraResult after = dir.Run("-cmd", "lp\n");
  EXPECT_EQ(0, after.exitStatus) << after.out;
}

// A disk that fills while the time database is made: the refusal gives the
// system's reason, not that of the data file the failed creation removed,
// and leaves no data file. The disk is a small memory file system in a
// mount namespace of the run's own, gone with it.
TEST(ZemtraStartup, AFullDiskWhileTheTimeDatabaseIsMadeIsToldAsSuch)
{
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root to mount a small file system";
  ZemtraDataDir dir;
  dir.SetupDatabase();
  std::string full = dir.File("full");
  std::string script = "set -e; mount -t tmpfs -o size=6m zemtra-full '" + full + "'; cp '" + dir.File("zemtra_setup.db") +
                       "' '" + full + "/'; dd if=/dev/zero of='" + full + "/filler' bs=4k 2>/dev/null || true; "
                       "truncate -s -8k '" + full + "/filler'; echo y | TYKDIR='" + full + "' '" ZEMTRA_BINARY
                       "' -cmd > '" + dir.File("out.txt") + "' 2>&1 || echo status \\$? >> '" + dir.File("out.txt") +
                       "'; ls '" + full + "' > '" + dir.File("files.txt") + "'";
  ASSERT_EQ(0, mkdir(full.c_str(), 0700));
  ASSERT_EQ(0, system(("unshare --mount sh -c \"" + script + "\"").c_str())) << dir.Read("out.txt");
  std::string out = dir.Read("out.txt");
  EXPECT_THAT(out, HasSubstr("tramvok.bim, No space left on device")) << out;
  EXPECT_THAT(out, Not(HasSubstr("No such file or directory"))) << out;
  EXPECT_THAT(out, HasSubstr("status 1")) << out;
  EXPECT_THAT(dir.Read("files.txt"), Not(HasSubstr("tramvok.db"))) << dir.Read("files.txt");
}
