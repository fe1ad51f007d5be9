/*
 * Tests how command lines are split into a command word and arguments, and how arguments are then
 * taken out by option, in order or as a whole. It also covers the requests that fall back on
 * standard input when no argument is left. Those tests replace standard input through FeedStdin,
 * which also switches to interactive mode, and capture standard output to see which prompts
 * appeared. Taking an argument uses it up, so the order of the calls within a test matters.
 */
#include "OrkArgs.h"
#include "OrkDStringOrkListItr.h"
#include "OrkIof.h"
#include "OrkTextFileTest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using OrkTextFileTest::FeedStdin;

// Takes the remaining arguments from aArgs as plain strings, so that a whole list can be compared
// at once.
std::vector<std::string> Rest(OrkArgs& aArgs)
{
  OrkDStringOrkList rest;
  aArgs.GetRest(rest);
  std::vector<std::string> out;
  OrkDStringOrkListItr itr(rest);
  itr.Reset();
  while (itr.Next())
    out.push_back(std::string(*itr.Current()));
  return out;
}


} // namespace

TEST(OrkArgs, SplitsLines)
{
  // open: the line leaves a quote open (a command file refuses it).
  struct Case { std::string line; std::string command; std::vector<std::string> args; int result; bool open = false; };
  // The result counts the arguments without the command word and is -1 for a blank line. A tab is
  // skipped before a word but does not end one, so a tab between a and b leaves a single word.
  // Inside quotes, a quote of the other kind is dropped, while a doubled quote gives one. A lone
  // open quote at the end adds no argument, but an empty pair does. The backslashes are doubled
  // once more by C++.
  const Case cases[] = {
    {"dump \"my file\" x", "dump", {"my file", "x"}, 2},
    {"a \"\"", "a", {""}, 1},
    {"a '' \"\" b", "a", {"", "", "b"}, 3},
    {"\"\" x", "", {"", "x"}, 1},
    {"a \\\"b", "a", {"\"b"}, 1},
    {"a\\\\\\\\b", "a\\\\b", {}, 0},
    {"x a\\\\b", "x", {"a\\b"}, 1},
    {"a\tb", "a\tb", {}, 0},
    {"a \tb", "a", {"b"}, 1},
    {"\t  lead   trail  ", "lead", {"trail"}, 1},
    {"", "", {}, -1},
    {" \t ", "", {}, -1},
    {"x 'it\"s'", "x", {"its"}, 1},
    {"x \"it's\"", "x", {"its"}, 1},
    {"x \"a b\"c d", "x", {"a bc", "d"}, 2},
    {"x \"unterminated text", "x", {"unterminated text"}, 1, true},
    {"x ab\\", "x", {"ab"}, 1},
    {"x \"", "x", {}, 0, true},
    {"x a\\ b", "x", {"a", "b"}, 2},
    {"x \"a\"\"b\"", "x", {"a\"b"}, 1},
  };
  for (const Case& c : cases) {
    OrkArgs args;
    EXPECT_EQ(c.result, args.ParseLine(c.line.c_str())) << c.line;
    OrkDString command;
    args.GetCommand(command);
    EXPECT_EQ(c.command, std::string(command)) << c.line;
    EXPECT_EQ(c.args, Rest(args)) << c.line;
    EXPECT_EQ(c.open, args.LeftQuoteOpen()) << c.line;
  }
}

TEST(OrkArgs, ParseWithoutCommandWord)
{
  OrkArgs args;
  const char* argv[] = {"prog", "keep"};
  args.Initialize(2, argv);
  // With false the first word is an argument too: the result is 2, and the command from Initialize
  // stays.
  EXPECT_EQ(2, args.Parse("1 \"2 3\"", false));
  OrkDString command;
  args.GetCommand(command);
  EXPECT_EQ(command, "prog") << "the command word stays";
  EXPECT_EQ((std::vector<std::string>{"1", "2 3"}), Rest(args));
  EXPECT_EQ(0, args.Parse("", false));
}

TEST(OrkArgs, ProgramArgumentsAreTakenUnchanged)
{
  // Quotes inside a program argument are kept, and its blank does not split it.
  const char* argv[] = {"zemtra", "-lf", "a", "\"q\" b", "-lf", "b", "-cmd", "-cmd", "-last"};
  OrkArgs args(9, argv);
  OrkDString command, value;
  args.GetCommand(command);
  EXPECT_EQ(command, "zemtra");
  // Nine entries less the program name.
  EXPECT_EQ(8, args.Count());
  // The first call removes both occurrences, so the second one finds none.
  EXPECT_TRUE(args.HasOption("-cmd"));
  EXPECT_FALSE(args.HasOption("-cmd"));
  EXPECT_FALSE(args.HasOption("-CMD"));
  EXPECT_TRUE(args.GetOption("-lf", value));
  EXPECT_EQ(value, "b") << "the last pair wins";
  EXPECT_TRUE(args.GetOption("-last", value));
  EXPECT_TRUE(value.IsEmpty()) << "an option at the end has no value";
  EXPECT_FALSE(args.GetOption("-none", value));
  // Both -lf pairs are gone by now, including the one whose value was not returned.
  EXPECT_EQ((std::vector<std::string>{"\"q\" b"}), Rest(args));
  EXPECT_FALSE(args.GetNext(value));
  EXPECT_TRUE(value.IsEmpty());
  args.Clear();
  args.GetCommand(command);
  EXPECT_TRUE(command.IsEmpty());
}

TEST(OrkArgs, GetStringAsksForMissingValues)
{
  // One line with two words, then two empty lines; after these the input is at its end.
  FeedStdin("1 2\n\n\n");
  OrkArgs args;
  args.ParseLine("cmd given");
  OrkDString value;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(args.GetString("First: ", value, nullptr));
  EXPECT_EQ(value, "given");
  EXPECT_TRUE(args.GetString("Second: ", value, nullptr));
  EXPECT_EQ(value, "1");
  EXPECT_TRUE(args.GetString("Third: ", value, nullptr));
  EXPECT_EQ(value, "2") << "the rest of an answer serves the next request";
  EXPECT_TRUE(args.GetString("Fourth: ", value, "deflt"));
  EXPECT_EQ(value, "deflt");
  // An empty answer without a default gives an empty value, and the call still succeeds.
  EXPECT_TRUE(args.GetString("Fifth: ", value, nullptr));
  EXPECT_TRUE(value.IsEmpty());
  EXPECT_TRUE(args.GetString("Sixth: ", value, "end"));
  EXPECT_EQ(value, "end") << "no line at the end of the input";
  // First and Third are missing because a value was at hand: one from the command line, one left
  // over from the answer "1 2".
  EXPECT_EQ("Second: Fourth: Fifth: Sixth: ", testing::internal::GetCapturedStdout());
}

TEST(OrkArgs, GetIntReadsArgumentsAndAnswers)
{
  FeedStdin("abc\n9x\n\n");
  OrkArgs args;
  // The four arguments give, in turn, the default, 12 from the leading digits, the limit, and a
  // request for input.
  args.ParseLine("cmd '' 12ab 99999999999 nope");
  testing::internal::CaptureStdout();
  EXPECT_EQ(5, args.GetInt("N: ", 5)) << "an empty argument gives the default without asking";
  EXPECT_EQ(12, args.GetInt("N: ", 5));
  EXPECT_EQ(2147483647, args.GetInt("N: ", 5)) << "too large a number reads as the limit";
  // The answer "abc" is refused and "9x" reads as 9, which is why the prompt N: appears twice in
  // the output.
  EXPECT_EQ(9, args.GetInt("N: ", 5)) << "a word that is no number makes it ask, again after a wrong answer";
  EXPECT_EQ(3, args.GetInt("M: ", 3)) << "an empty answer";
  EXPECT_EQ(4, args.GetInt("E: ", 4)) << "the end of the input";
  EXPECT_EQ("N: N: M: E: ", testing::internal::GetCapturedStdout());
}

TEST(OrkArgs, NothingIsAskedWhileNotInteractive)
{
  FeedStdin("7\n");
  // This has to follow FeedStdin, which sets interactive mode. The waiting 7 would become the
  // value if anything were read; the default 6 shows that it was not.
  OrkIofSetBatch();
  OrkArgs args;
  OrkDString text;
  testing::internal::CaptureStdout();
  int value = args.GetInt("N: ", 6);
  EXPECT_TRUE(args.GetString("S: ", text, "d"));
  // Restored before the checks, so that later tests do not run in batch mode.
  OrkIofSetInteractive();
  EXPECT_EQ("", testing::internal::GetCapturedStdout());
  EXPECT_EQ(6, value);
  EXPECT_EQ(text, "d");
}
