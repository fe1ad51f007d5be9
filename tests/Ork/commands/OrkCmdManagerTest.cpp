/*
 * Feeds text to the command loop of OrkCmdManager as standard input and compares everything it
 * prints, prompts included, with an exact expected string. The commands it runs are small classes
 * registered under their names by static providers, so they are known before the first test
 * starts. Two globals, a count of destroyed commands and a list of hook calls, record what the
 * manager does with the command objects. They carry over between tests, so a test that checks one
 * resets it first.
 */
#include "OrkAction.h"
#include "OrkArgs.h"
#include "OrkCmdManager.h"
#include "OrkCmdObjProv.h"
#include "OrkCmdProvider.h"
#include "OrkCommand.h"
#include "OrkHandle.h"
#include "OrkIof.h"
#include "OrkTextFileTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using OrkTextFileTest::FeedStdin;

int TheDestroyedCommands = 0;
std::vector<std::string> TheHookCalls;

// Counts its destructions, which must run through the base.
class CountedCommand : public OrkCommand
{
public:
  ~CountedCommand() override { TheDestroyedCommands++; }
};

class QuitCommand : public CountedCommand
{
public:
  int Execute(OrkArgs&) override { return EndLoop; }
  const char* Help() override { return "Ends the loop"; }
};

class FailCommand : public CountedCommand
{
public:
  // Without a Help override this command shows the base class's text, which the help tests expect
  // as "No help available."
  int Execute(OrkArgs&) override { return Failed; }
};

// Prints its arguments, long ones by their length.
class EchoCommand : public CountedCommand
{
public:
  int Execute(OrkArgs& aArgs) override
  {
    OrkDString argument;
    OrkIofPrintf("echo");
    while (aArgs.GetNext(argument)) {
      if (argument.Length() > 100)
        OrkIofPrintf(" <%d bytes>", argument.Length());
      else
        OrkIofPrintf(" [%s]", static_cast<const char*>(argument));
    }
    OrkIofPrintf("\n");
    return Done;
  }
  const char* Help() override { return "Prints its arguments"; }
  const char* LongHelp() override { return "echo [words...]\nPrints each word in brackets."; }
};

OrkCmdProviderOf<QuitCommand> TheQuitProvider("quit");
OrkCmdProviderOf<FailCommand> TheFailProvider("fail");
OrkCmdProviderOf<EchoCommand> TheEchoProvider("echo");
// The same class under a name with a capital letter, which shows that names sort by byte value and
// not alphabetically.
OrkCmdProviderOf<EchoCommand> TheUpperProvider("Zecho");


void Hook(const char* aWord, OrkCommand* aCommand)
{
  // A null command leaves a mark in the entry, so a comparison with plain names also proves that
  // the hook was given a command.
  TheHookCalls.push_back(std::string(aWord) + (aCommand ? "" : " without command"));
}

// Runs the loop of a fresh manager on an input; its output.
std::string RunOn(const std::string& aInput, OrkCmdManager& aManager)
{
  // The input has to be in place before Run starts reading. Run returns true both when a command
  // ends the loop and when the input runs out.
  FeedStdin(aInput);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(aManager.Run());
  return testing::internal::GetCapturedStdout();
}

} // namespace

TEST(OrkCmdManager, RunsCommandsUntilOneEndsTheLoop)
{
  OrkCmdManager manager;
  manager.SetPrgName("Zemtra 1.0");
  TheDestroyedCommands = 0;
  std::string out = RunOn("echo a \"b c\"\n\n   \nfail\nnosuch x\nquit\necho never\n", manager);
  // The empty line and the line of blanks each leave a bare prompt, so "> > > " is those two and
  // the prompt of the fail line. The last prompt belongs to quit, which prints nothing.
  EXPECT_EQ("Zemtra 1.0\n> echo [a] [b c]\n> > > Command failed...\n\n> Command nosuch not found...\n> ", out);
  // One object each for echo, fail and quit. Blank lines and the unknown name create none, and the
  // echo after quit is not reached.
  EXPECT_EQ(3, TheDestroyedCommands);
}

TEST(OrkCmdManager, EndOfInputEndsTheLoop)
{
  OrkCmdManager manager;
  manager.SetPrompt("app> ");
  EXPECT_EQ("app> echo [last]\n", RunOn("echo last", manager)) << "a last line without newline still runs";
  // After a complete line the loop prompts again before it meets the end of the input, so there is
  // one prompt more than in the case above.
  EXPECT_EQ("app> echo [x]\napp> ", RunOn("echo x\n", manager));
  EXPECT_EQ("app> ", RunOn("", manager));
}

TEST(OrkCmdManager, LongLinesRunWhole)
{
  OrkCmdManager manager;
  std::string word(200000, 'w');
  EXPECT_EQ("> echo <200000 bytes> [tail]\n> ", RunOn("echo " + word + " tail\n", manager));
}

TEST(OrkCmdManager, HooksAndResults)
{
  OrkCmdManager manager;
  manager.SetPreHook(Hook);
  manager.SetPostHook(Hook);
  // An empty error prompt silences the failure message altogether, so only the message for the
  // unknown name is expected below.
  manager.SetErrorPrompt("");
  TheHookCalls.clear();
  testing::internal::CaptureStdout();
  EXPECT_EQ(OrkCommand::Failed, manager.Execute("fail"));
  // An unknown word and a blank line both count as Done, so neither ends a loop, and neither
  // reaches the hooks.
  EXPECT_EQ(OrkCommand::Done, manager.Execute("unknown"));
  EXPECT_EQ(OrkCommand::Done, manager.Execute("  "));
  EXPECT_EQ(OrkCommand::EndLoop, manager.Execute("quit now"));
  EXPECT_EQ("Command unknown not found...\n", testing::internal::GetCapturedStdout());
  // Each name appears twice, once from the hook before the command and once from the hook after
  // it. The hooks get the bare word: "quit now" is recorded as "quit".
  EXPECT_EQ((std::vector<std::string>{"fail", "fail", "quit", "quit"}), TheHookCalls);
}

TEST(OrkCmdManager, SilentWhileNotInteractive)
{
  OrkCmdManager manager;
  FeedStdin("quit\n");
  OrkIofSetBatch();
  TheDestroyedCommands = 0;
  testing::internal::CaptureStdout();
  OrkArgs args;
  EXPECT_EQ(1, manager.ExecCommand("fail", args));
  EXPECT_EQ(2, manager.ExecCommand("echo", args));
  EXPECT_TRUE(manager.Run()) << "no line can be read: the loop ends at once";
  // The mode is global, so it is set back here; otherwise the later tests that compare output
  // would capture nothing.
  OrkIofSetInteractive();
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  // The two direct calls made these objects. A third would mean that Run had read and executed the
  // quit line.
  EXPECT_EQ(2, TheDestroyedCommands);
}

TEST(OrkCmdManager, HelpTexts)
{
  OrkCmdManager manager;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(manager.ShortHelp("echo"));
  EXPECT_TRUE(manager.ShortHelp("fail"));
  EXPECT_FALSE(manager.ShortHelp("nosuch"));
  EXPECT_TRUE(manager.Help("echo"));
  // QuitCommand has no LongHelp of its own, so the long help falls back to its one-line text.
  EXPECT_TRUE(manager.Help("quit"));
  EXPECT_FALSE(manager.Help("nosuch"));
  EXPECT_EQ("echo       - Prints its arguments\nfail       - No help available.\nCommand nosuch not found.\n"
            "echo [words...]\nPrints each word in brackets.\nEnds the loop\nCommand nosuch not found.\n",
            testing::internal::GetCapturedStdout());
}

TEST(OrkCmdManager, RegistryIsSortedAndClosedAtTheFirstLookup)
{
  EXPECT_LE(0, OrkCmdObjProv_Find("echo"));
  EXPECT_EQ(-1, OrkCmdObjProv_Find("ech"));
  EXPECT_EQ(nullptr, OrkCmdObjProv_New("nosuch"));
  // Registered after the lookups above, which closed the registry.
  OrkCmdProviderOf<EchoCommand> late("late");
  EXPECT_EQ(-1, OrkCmdObjProv_Find("late")) << "registrations after the first lookup are ignored";
  OrkDStringOrkTmpArray names;
  int count = OrkCmdObjProv_CommandNames(names);
  ASSERT_EQ(count, names.Size());
  std::vector<std::string> ours;
  for (int i = 0; i < names.Size(); i++) {
    if (i > 0) {
      // Strictly less, so a name listed twice fails here too.
      EXPECT_LT(strcmp(names[i - 1], names[i]), 0) << "sorted by strcmp";
    }
    std::string name(names[i]);
    // Other commands may be registered in the same program, so only the names of this test are
    // compared.
    if (name == "Zecho" || name == "echo" || name == "fail" || name == "quit")
      ours.push_back(name);
  }
  EXPECT_EQ((std::vector<std::string>{"Zecho", "echo", "fail", "quit"}), ours);
  for (const std::string& name : ours) {
    OrkCommand* command = OrkCmdObjProv_New(name.c_str());
    EXPECT_NE(nullptr, command) << name;
    // The caller owns the object that OrkCmdObjProv_New returns.
    delete command;
  }
}

TEST(OrkCmdManager, HelpAllListsEveryCommand)
{
  OrkCmdManager manager;
  OrkCmdObjProv_Find("echo");
  testing::internal::CaptureStdout();
  manager.HelpAll();
  std::string out = testing::internal::GetCapturedStdout();
  const char* lines[] = {"Zecho      - Prints its arguments\n", "echo       - Prints its arguments\n",
                         "fail       - No help available.\n", "quit       - Ends the loop\n"};
  size_t previous = 0;
  for (const char* line : lines) {
    // Searching from the start and comparing positions allows lines of other commands in between,
    // while a line out of order still fails.
    size_t at = out.find(line);
    ASSERT_NE(std::string::npos, at) << line;
    EXPECT_LE(previous, at) << "in sorted order: " << line;
    previous = at;
  }
}

TEST(OrkAction, BaseDoesNothing)
{
  OrkAction action;
  OrkHandle handle;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(action.Execute(handle));
  EXPECT_EQ("***ERROR: No action performed.\n", testing::internal::GetCapturedStdout());
}
