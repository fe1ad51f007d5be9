// A newcomer's first run, as the README tells it: a fresh clone of the
// checkout, its run command fed the README's example session, the output
// compared with what the README says it prints, and the clone left clean
// for git. The run script is given the executable built already
// (ZEMTRA_BINARY): building it anew would take minutes, and CI builds from a
// fresh clone anyway. The clone has the checkout's uncommitted changes of
// tracked files, so that the test checks the README and scripts as they are
// being changed; files git does not track are not in it, as in a real clone.
#include "ZemtraRun.h"

#include <ctime>
#include <regex>

namespace {
// Runs a shell command; its exit status, with its standard output in aOutput.
int Shell(const std::string& aCommand, std::string* aOutput = nullptr)
{
  ZemtraTempDir scratch;
  std::string output = scratch.File("out");
  int status = system((aCommand + " > '" + output + "'").c_str());
  if (aOutput)
    *aOutput = ZemtraReadFile(output);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The fenced block that follows the line "<!-- newcomer test: aName -->",
// without its fence lines; empty when there is none.
std::string ReadmeBlock(const std::string& aReadme, const std::string& aName)
{
  std::string marker = "<!-- newcomer test: " + aName + " -->\n```\n";
  size_t at = aReadme.find(marker);
  if (at == std::string::npos)
    return "";
  at += marker.size();
  size_t end = aReadme.find("```\n", at);
  return end == std::string::npos ? "" : aReadme.substr(at, end - at);
}

// What differs from one machine and day to the next: the checkout's
// directory, the user's full name and employee number, the dump's date.
std::string Masked(const std::string& aText)
{
  std::string text = std::regex_replace(aText, std::regex("The time database .*/data/tramvok "),
                                        "The time database <CHECKOUT>/data/tramvok ");
  text = std::regex_replace(text, std::regex("\n.* \\([0-9]+\\)\n"), "\n<PERSON> (<NUMBER>)\n");
  return std::regex_replace(text, std::regex("zm[0-9]{6}\\.dmp"), "zm<YYMMDD>.dmp");
}

std::string TodaysDump()
{
  time_t now = time(nullptr);
  char name[32];
  strftime(name, sizeof name, "zm%y%m%d.dmp", localtime(&now));
  return name;
}
} // namespace

TEST(ZemtraNewcomer, RunCommandOnAFreshClonePrintsWhatTheReadmeShowsAndLeavesItClean)
{
  const std::string source = ZEMTRA_SOURCE_DIR;
  if (Shell("git -C '" + source + "' rev-parse --is-inside-work-tree 2>/dev/null") != 0)
    GTEST_SKIP() << "the sources are not a git checkout";
  ZemtraTempDir dir;
  const std::string clone = dir.File("zemtra");
  ASSERT_EQ(0, Shell("git clone -q '" + source + "' '" + clone + "'"));
  ASSERT_EQ(0, Shell("git -C '" + source + "' diff --binary HEAD | git -C '" + clone + "' apply --allow-empty"));

  std::string readme = ZemtraReadFile(clone + "/README.md");
  std::string session = ReadmeBlock(readme, "session");
  std::string expected = ReadmeBlock(readme, "output");
  ASSERT_FALSE(session.empty()) << "README.md has no example session";
  ASSERT_FALSE(expected.empty()) << "README.md shows no output of the example session";
  std::ofstream(dir.File("session.txt")) << session;
  std::string before;
  ASSERT_EQ(0, Shell("git -C '" + clone + "' status --porcelain", &before));

  int status = system(("cd '" + clone + "' && env -u TYKDIR ZEMTRA_BINARY='" ZEMTRA_BINARY "' scripts/run.sh -cmd < '" +
                       dir.File("session.txt") + "' > '" + dir.File("out") + "' 2> '" + dir.File("err") + "'")
                        .c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Masked(expected), Masked(dir.Read("out")));
  EXPECT_EQ("", dir.Read("err"));

  EXPECT_TRUE(std::filesystem::exists(clone + "/" + TodaysDump())) << "the dump lands in the checkout";
  EXPECT_TRUE(std::filesystem::exists(clone + "/data/tramvok.db"));
  std::string after;
  EXPECT_EQ(0, Shell("git -C '" + clone + "' status --porcelain", &after));
  EXPECT_EQ(before, after) << "git status after the run and a dump";
}
