// The real executable under careless and hostile use: odd bytes and numbers
// on the command line, a dump into a directory that fills up, one database
// reached through two data directories.
#include "ZemtraRun.h"

#include <unistd.h>

#include <filesystem>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
// A data directory with the time database and project P1.
class ZemtraBadInputTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TheDir.PrepareAll();
    ASSERT_EQ(0, TheDir.Run("-cmd", "rp P1 first\n").exitStatus);
  }

  // zemtra with files limited to a few kilobytes: a write past the limit
  // fails as on a full disk (the signal that would end the process is ignored).
  ZemtraResult RunWithSmallFiles(const std::string& aInput)
  {
    std::ofstream(TheDir.File(".stdin")) << aInput;
    std::string command = "cd '" + TheDir.Path() + "' && (trap '' XFSZ; ulimit -f 8; TYKDIR='" + TheDir.Path() +
                          "' exec '" ZEMTRA_BINARY "' -cmd < .stdin > .stdout 2> .stderr)";
    ZemtraResult result;
    int status = system(command.c_str());
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = TheDir.Read(".stdout");
    return result;
  }

  ZemtraDataDir TheDir;
};
} // namespace

TEST_F(ZemtraBadInputTest, LineWithANulByteIsRefusedWhole)
{
  ZemtraResult result = TheDir.Run("-cmd", std::string("rp P\0" "2 desc\nlp\n", 15));
  EXPECT_EQ(0, result.exitStatus);
  EXPECT_THAT(result.out, HasSubstr("Line with a NUL byte refused.\n"));
  EXPECT_THAT(result.out, HasSubstr("P1\t- first\n"));
  EXPECT_THAT(result.out, Not(HasSubstr("P\t"))) << "no project made of a part of the line";
  EXPECT_THAT(result.out, Not(HasSubstr("Project description: "))) << "the rest answers no prompt";
}

// Hours are decimal numbers with "." or "," as the mark, or refused whole.
TEST_F(ZemtraBadInputTest, HoursAreReadWholeOrRefused)
{
  const struct {
    const char* hours;
    const char* stored;
  } cases[] = {{"7,5", "7.5"}, {"2.25", "2.2"}, {"0x10", nullptr}, {"0x1p3", nullptr},
               {"1_0", nullptr}, {"7h", nullptr},   {"1e1", nullptr}};
  int day = 1;
  for (const auto& c : cases) {
    std::string date = "9901" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    day++;
    ZemtraResult result = TheDir.Run("-cmd", "rt " + date + " P1 " + c.hours + " n\nlpt P1\n");
    if (c.stored) {
      EXPECT_THAT(result.out, HasSubstr(date + " n " + c.stored + "\n")) << c.hours;
    } else {
      EXPECT_THAT(result.out, HasSubstr(std::string("Illegal hours: ") + c.hours + "\n")) << c.hours;
      EXPECT_THAT(result.out, Not(HasSubstr(date))) << c.hours << ": nothing stored";
    }
  }
}

TEST_F(ZemtraBadInputTest, ZeroHoursRegisterNothing)
{
  ZemtraResult zero = TheDir.Run("-cmd", "rt 990118 P1 0 n\nlpt P1\n");
  EXPECT_THAT(zero.out, HasSubstr("Zero hours: nothing registered.\n"));
  EXPECT_THAT(zero.out, Not(HasSubstr("990118")));
  ZemtraResult later = TheDir.Run("-cmd", "rt 990118 P1 8 n\nlpt P1\n");
  EXPECT_THAT(later.out, Not(HasSubstr("Command failed"))) << "the day is not blocked";
  EXPECT_THAT(later.out, HasSubstr("990118 n 8.0\n"));
}

TEST_F(ZemtraBadInputTest, DumpIntoAFullDirectoryKeepsTheOldDump)
{
  std::string projects;
  for (int i = 0; i < 300; i++)
    projects += "rp Q" + std::to_string(i) + " \"" + std::string(80, 'd') + "\"\n";
  ASSERT_EQ(0, TheDir.Run("-cmd", projects).exitStatus);
  std::ofstream(TheDir.File("keep.dmp")) << "the old dump\n";

  ZemtraResult result = RunWithSmallFiles("dump keep.dmp\n");
  EXPECT_THAT(result.out, HasSubstr("Cannot write output file keep.dmp: File too large.\n"));
  EXPECT_EQ("the old dump\n", TheDir.Read("keep.dmp"));
  for (const auto& entry : std::filesystem::directory_iterator(TheDir.Path()))
    EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".partial")) << entry.path();

  ZemtraResult whole = TheDir.Run("-cmd", "dump keep.dmp\n");
  EXPECT_THAT(whole.out, Not(HasSubstr("Cannot")));
  EXPECT_THAT(TheDir.Read("keep.dmp"), HasSubstr("%TykMdlProject : \"Q299\""));
}

// Two data directories whose time databases are one file, through a
// symbolic or a hard link: the second process is refused, told the holder.
// Once free, a data file with two names is refused through either, with
// the reason: the log of a crash would be found through one of them only.
TEST_F(ZemtraBadInputTest, SecondDirectoryOnTheSameDatabaseIsRefused)
{
  for (bool symbolic : {true, false}) {
    // The other directory's own setup database, a copy of the first's.
    ZemtraDataDir other;
    std::filesystem::copy_file(TheDir.File("zemtra_setup.db"), other.File("zemtra_setup.db"));
    std::string target = TheDir.File("tramvok.db");
    std::string alias = other.File("tramvok.db");
    ZemtraHolder first(TheDir);
    ASSERT_TRUE(first.WaitForPrompt());
    ASSERT_EQ(0, symbolic ? symlink(target.c_str(), alias.c_str()) : link(target.c_str(), alias.c_str()));
    ZemtraResult second = other.Run("-cmd", "rp P2 lost\n");
    EXPECT_EQ(1, second.exitStatus) << symbolic;
    EXPECT_THAT(second.out, HasSubstr("Database locked by other user: "));
    EXPECT_THAT(second.out, HasSubstr(":" + std::to_string(first.Pid()) + " "));
    first.Kill();
    ZemtraResult after = other.Run("-cmd", "lp\n");
    if (!symbolic) {
      EXPECT_EQ(1, after.exitStatus) << after.out;
      EXPECT_THAT(after.out, HasSubstr("Data file has more than one name (hard link)"));
      ASSERT_EQ(0, unlink(alias.c_str()));
      after = TheDir.Run("-cmd", "lp\n");
    }
    EXPECT_EQ(0, after.exitStatus) << after.out;
    EXPECT_THAT(after.out, HasSubstr("P1\t- first\n"));
  }
}

// Only a whole file is put in place: through a link the linked file is
// replaced and the link stays; what is not a file is written as it is.
TEST_F(ZemtraBadInputTest, DumpFollowsLinksAndWritesDevicesInPlace)
{
  std::ofstream(TheDir.File("real.dmp")) << "the old dump\n";
  ASSERT_EQ(0, symlink("real.dmp", TheDir.File("link.dmp").c_str()));
  ZemtraResult result = TheDir.Run("-cmd", "dump link.dmp\ndump /dev/null\n");
  EXPECT_THAT(result.out, Not(HasSubstr("Cannot")));
  EXPECT_TRUE(std::filesystem::is_symlink(TheDir.File("link.dmp")));
  EXPECT_THAT(TheDir.Read("real.dmp"), HasSubstr("%TykMdlProject : \"P1\""));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}
