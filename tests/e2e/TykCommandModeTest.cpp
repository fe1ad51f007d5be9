// The command mode end to end: the built executable reads commands on its
// standard input in a data directory of its own, and its whole standard
// output is compared with the expected files. The current date, the login
// and its full name (both as <USER>) and the temporary directory are masked.
#include "OrkDatabase.h"
#include "OrkDate.h"
#include "OrkUtil.h"
#include "TykUtil.h"
#include "ZemtraRun.h"

#include <cctype>

namespace {
const std::string TheSources = ZEMTRA_SOURCE_DIR "/tests/e2e/";

bool IsWordCharacter(const std::string& aText, size_t aAt)
{
  return aAt < aText.size() && (isalnum(static_cast<unsigned char>(aText[aAt])) || aText[aAt] == '_');
}

// Every occurrence of aPart; with aWholeWords only those that neither
// begin nor end inside a word.
void Replace(std::string& aText, const std::string& aPart, const std::string& aMask,
             bool aWholeWords)
{
  if (aPart.empty())
    return;
  for (size_t at = aText.find(aPart); at != std::string::npos; at = aText.find(aPart, at)) {
    bool inWord = at > 0 && IsWordCharacter(aText, at - 1);
    if (aWholeWords && (inWord || IsWordCharacter(aText, at + aPart.size()))) {
      at += aPart.size();
      continue;
    }
    aText.replace(at, aPart.size(), aMask);
    at += aMask.size();
  }
}

class TykCommandModeTest : public ::testing::Test
{
protected:
  // A data directory with the setup database compiled from the project's
  // sources, as the run script prepares it.
  std::string PrepareSetup(const char* aName)
  {
    std::string dir = TheDir + "/" + aName;
    ZemtraSetupDatabase(dir);
    return dir;
  }

  // A prepared data directory with an empty time database.
  std::string PrepareDataDir(const char* aName)
  {
    std::string dir = PrepareSetup(aName);
    OrkStatus status;
    EXPECT_TRUE(TykTimeDB.CreateDB((dir + "/tramvok").c_str(), status, 230));
    TykTimeDB.Close();
    return dir;
  }

  // Runs the executable in the test directory; its exit status.
  int Run(const std::string& aDataDir, const std::string& aOptions, const std::string& aInput,
          std::string* aOutput)
  {
    std::string output = TheDir + "/stdout.txt";
    int status = ZemtraRunCommand(TheDir, aDataDir, aOptions, aInput, output, "/dev/stderr");
    if (aOutput)
      *aOutput = Masked(ZemtraReadFile(output));
    return status;
  }

  // The command mode with the input file of the scenario; masked output.
  std::string RunCommands(const std::string& aDataDir, const char* aScenario)
  {
    std::string output;
    EXPECT_EQ(0, Run(aDataDir, "-cmd", TheSources + aScenario + ".in", &output)) << aScenario;
    return output;
  }

  void ExpectOutput(const char* aScenario, const std::string& aOutput)
  {
    EXPECT_EQ(ZemtraReadFile(TheSources + "expected/" + aScenario + ".out"), aOutput) << aScenario;
  }

  static std::string Today()
  {
    OrkDate today;
    today.SetNow();
    OrkDString day;
    today.Format(day, "${year}${month}${date}");
    return std::string(day);
  }

  std::string Masked(std::string aText)
  {
    OrkDString login, name;
    OrkUtilUserName(login);
    OrkUtilUserFullName(name);
    Replace(aText, TheDir, "<DIR>", false);
    // The dump's offered default name carries the date inside a word.
    Replace(aText, "zm" + Today() + ".", "zm<TODAY>.", false);
    Replace(aText, Today(), "<TODAY>", true);
    Replace(aText, std::string(name), "<USER>", true);
    Replace(aText, std::string(login), "<USER>", true);
    return aText;
  }

  ZemtraTempDir TheTempDir;
  const std::string TheDir = TheTempDir.Path();
};
} // namespace

TEST_F(TykCommandModeTest, EveryCommandWithPromptsErrorsAndLayouts)
{
  std::string dir = PrepareDataDir("data");
  ExpectOutput("commands", RunCommands(dir, "commands"));
  EXPECT_TRUE(std::filesystem::exists(TheDir + "/zm" + Today() + ".dmp"));
}

TEST_F(TykCommandModeTest, DumpAndLoadIntoASecondDirectory)
{
  std::string first = PrepareDataDir("first");
  std::string second = PrepareDataDir("second");
  std::ofstream(TheDir + "/broken.dmp") << "%TramvokDump\n{\n %Persons\n {\n  %TykMdlPerson : \"eve\"\n";
  std::ofstream(TheDir + "/other.dmp") << "// not a dump\n%OtherDump\n{\n}\n";
  ExpectOutput("dumpload-a", RunCommands(first, "dumpload-a"));
  // The file that load reads when its question is answered with an empty line.
  std::filesystem::copy_file(TheDir + "/backup.dmp", TheDir + "/zemtra.dmp");
  ExpectOutput("dumpload-b", RunCommands(second, "dumpload-b"));
  EXPECT_EQ(ZemtraDumpBody(TheDir + "/backup.dmp"), ZemtraDumpBody(TheDir + "/second.dmp"));
  std::string listing = RunCommands(first, "listings");
  ExpectOutput("listings", listing);
  EXPECT_EQ(listing, RunCommands(second, "listings"));
}

// A fresh directory: before the command mode starts, the program asks
// whether to create the time database, and "y" creates it.
TEST_F(TykCommandModeTest, FreshDirectoryAsksForTheTimeDatabase)
{
  std::string dir = PrepareSetup("fresh");
  std::string output;
  EXPECT_EQ(0, Run(dir, "-cmd", TheSources + "fresh.in", &output));
  ExpectOutput("fresh", output);
  EXPECT_TRUE(std::filesystem::exists(dir + "/tramvok.db"));
}

TEST_F(TykCommandModeTest, DecliningTheTimeDatabaseEndsTheProgram)
{
  std::string dir = PrepareSetup("declined");
  std::string output;
  EXPECT_EQ(1, Run(dir, "-cmd", TheSources + "decline.in", &output));
  // The question, then the panic: the command mode never starts.
  ExpectOutput("decline", output);
  EXPECT_FALSE(std::filesystem::exists(dir + "/tramvok.db"));
}
