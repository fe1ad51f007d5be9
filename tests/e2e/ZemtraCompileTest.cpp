#include "ZemtraRun.h"

#include <pwd.h>

using testing::HasSubstr;

namespace {
// What the shell command writes to its standard output.
std::string OutputOf(const std::string& aCommand)
{
  std::string text;
  if (FILE* pipe = popen(aCommand.c_str(), "r")) {
    char chunk[4096];
    for (size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
      text.append(chunk, got);
    pclose(pipe);
  }
  return text;
}
} // namespace

// A description source with an error fails the compile with the file and
// line; the good descriptions of the same run are still stored.
TEST(ZemtraCompile, AnErrorEndsWithStatusOneNamingFileAndLine)
{
  ZemtraDataDir dir;
  dir.SetupDatabase();
  std::ofstream(dir.File("good.td")) << "% TopLevel: Good { title = \"Good\"; }\n";
  std::ofstream(dir.File("bad.td")) << "// a window\n% TopLevel: Bad {\n  width = wide;\n}\n";
  ZemtraResult result = dir.Run("-compile good.td bad.td");
  EXPECT_EQ(1, result.exitStatus);
  EXPECT_THAT(result.out, HasSubstr("Compiling: good.td\nCompiling: bad.td\n"));
  EXPECT_THAT(result.out, HasSubstr("Error in bad.td line 3.\n  width = wide;\n"));
  EXPECT_THAT(result.out, HasSubstr("Bye...\n"));
  EXPECT_EQ(0, dir.Run("-compile good.td").exitStatus);
}

// A compile never empties a group that has members: the setup sources'
// empty administrators' group over the installed one, with access control
// on, is refused in one line that names the group and leaves the
// administrators as they were; a group source with members is taken.
TEST(ZemtraCompile, TheAdministratorsAreNeverEmptiedByACompile)
{
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::string login = getpwuid(getuid())->pw_name;
  ASSERT_NO_FATAL_FAILURE(dir.MakeAdministrator(login));
  std::ofstream(dir.File("on.dmp")) << "%TramvokDump {\n %Settings {\n  AccessControl = 1;\n }\n}\n";
  ASSERT_EQ(0, dir.Run("-cmd", "load on.dmp\n").exitStatus);
  ZemtraResult refused = dir.Run("-compile " ZEMTRA_SOURCE_DIR "/setup/wextools.td");
  EXPECT_EQ(1, refused.exitStatus);
  EXPECT_THAT(refused.out, HasSubstr("Not compiled: the group WexAdministrators of " ZEMTRA_SOURCE_DIR
                                     "/setup/wextools.td has no member and would take the place of the installed "
                                     "group of " + login + ": nobody would be let in"))
      << refused.out;
  EXPECT_EQ(1, ZemtraCount(refused.out, "WexAdministrators")) << refused.out;
  ZemtraResult load = dir.Run("-cmd", "load on.dmp\n");
  EXPECT_THAT(load.out, testing::Not(HasSubstr("Only administrators"))) << load.out;
  EXPECT_EQ(0, load.exitStatus) << load.out;
  ASSERT_NO_FATAL_FAILURE(dir.MakeAdministrator("alice"));
}

// Without TYKDIR, on a machine without a shared installation, a run says
// that there is no data directory and how to name one, in one line.
TEST(ZemtraCompile, NoDataDirectoryIsToldAsSuch)
{
  if (access("/usr/local/zemtra", F_OK) == 0)
    GTEST_SKIP() << "this machine has a shared installation";
  ZemtraTempDir dir;
  std::string out = OutputOf("cd '" + dir.Path() + "' && env -u TYKDIR '" ZEMTRA_BINARY "' -compile '"
                                   ZEMTRA_SOURCE_DIR "/setup/wextools.td' 2>&1; echo status $?");
  EXPECT_THAT(out, HasSubstr("There is no data directory /usr/local/zemtra: set TYKDIR to the data directory"));
  EXPECT_THAT(out, HasSubstr("status 1"));
  EXPECT_EQ(1, ZemtraCount(out, "no data directory")) << out;
  EXPECT_FALSE(std::filesystem::exists("/usr/local/zemtra"));
}
