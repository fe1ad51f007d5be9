// Text keeps one charset from the terminal to the pages: typed in a UTF-8
// terminal it is stored in the pages' ISO-8859-1, a character ISO-8859-1
// lacks is refused by name, and dumps stay ISO-8859-1 byte for byte.
#include "ZemtraWeb.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {
using ::testing::HasSubstr;
using ::testing::Not;

const char* const TheUtf8Terminal = "LANG=C.UTF-8 LC_ALL=C.UTF-8";

class ZemtraCharsetTest : public ::testing::Test
{
protected:
  void SetUp() override { TheDir.PrepareFixture(); }

  std::string Projects() const { return TheDir.Post("cmd=ShowProjects&" + ZemtraWebDir::LoginFields()).out; }

  ZemtraWebDir TheDir;
};

TEST_F(ZemtraCharsetTest, TextTypedInUtf8IsStoredInLatin1)
{
  ZemtraResult typed = TheDir.Run("-cmd", "rp P8 M\xc3\xbcller\n", TheUtf8Terminal);
  EXPECT_EQ(0, typed.exitStatus) << typed.out << typed.err;
  // Asked for by the command's prompt, as the terminal sends it.
  typed = TheDir.Run("-cmd", "rp\nP9\nStra\xc3\x9f" "e\n", TheUtf8Terminal);
  EXPECT_EQ(0, typed.exitStatus) << typed.out << typed.err;
  std::string page = Projects();
  EXPECT_THAT(page, HasSubstr("M&uuml;ller"));
  EXPECT_THAT(page, HasSubstr("Stra&szlig;e"));
  std::string dump = TheDir.Dump();
  EXPECT_THAT(dump, HasSubstr("TheDescription = \"M\xfcller\";"));
  EXPECT_THAT(dump, HasSubstr("TheDescription = \"Stra\xdf" "e\";"));
  EXPECT_THAT(dump, Not(HasSubstr("\xc3")));
}

// A line that cannot be kept is refused whole, with a line that names what
// it holds; nothing of it is stored.
TEST_F(ZemtraCharsetTest, TextIso88591LacksIsRefusedByName)
{
  std::string before = TheDir.Dump();
  struct Case {
    const char* typed;
    const char* says;
  } cases[] = {
    {"rp P8 5 \xe2\x82\xac\n", "Text refused: \"\xe2\x82\xac\" (U+20AC) is not a character of ISO-8859-1"},
    {"rp P8 M\xfcller\n", "Text refused: byte 0xfc at position 8 is not UTF-8"},
  };
  for (const Case& c : cases) {
    ZemtraResult typed = TheDir.Run("-cmd", c.typed, TheUtf8Terminal);
    EXPECT_THAT(typed.out, HasSubstr(c.says)) << c.typed;
  }
  EXPECT_EQ(before, TheDir.Dump());
  // A terminal of a single-byte locale sends ISO-8859-1 as it is.
  TheDir.Run("-cmd", "rp P8 M\xfcller\n", "LANG=C LC_ALL=C");
  EXPECT_THAT(Projects(), HasSubstr("M&uuml;ller"));
}

// What the command mode writes follows the terminal's locale as its input
// does: UTF-8 in a UTF-8 locale, the stored bytes in a C locale; a dump
// stays ISO-8859-1 in both. A character ISO-8859-1 lacks makes nothing.
TEST_F(ZemtraCharsetTest, TextComesBackAsTyped)
{
  struct Case {
    const char* terminal;
    const char* id;
    const char* storedId;
    const char* description;
  } cases[] = {
    {TheUtf8Terminal, "B\xc3\xbc" "1", "B\xfc" "1", "Gr\xc3\xbc\xc3\x9f" "e M\xc3\xbcller"},
    {"LANG=C LC_ALL=C", "B\xfc" "2", "B\xfc" "2", "Gr\xfc\xdf" "e M\xfcller"},
  };
  for (const Case& c : cases) {
    const std::string id = c.id, description = c.description;
    ZemtraResult run = TheDir.Run("-cmd",
                                  "rp " + id + " \"" + description + "\"\nrt 261214 " + id + " 7.5 n\nrt 261215 " + id +
                                    " 2 o\nlp\nlpt " + id + "\nlwt 26-51\nrp P9 \"5 \xe2\x82\xac\"\nlp\ndump shown.dmp\n",
                                  c.terminal);
    EXPECT_EQ(0, run.exitStatus) << run.out << run.err;
    const std::string& out = run.out;
    EXPECT_THAT(out, HasSubstr(id + "\t- " + description)) << "lp";
    EXPECT_THAT(out, HasSubstr("261215 o 2.0")) << "lpt";
    EXPECT_THAT(out, HasSubstr(id + std::string(13, ' ') + description)) << "lwt";
    EXPECT_THAT(out, HasSubstr("Text refused:"));
    EXPECT_THAT(out, Not(HasSubstr("P9")));
    // Nothing of the other charset is shown.
    EXPECT_THAT(out, Not(HasSubstr(c.terminal == TheUtf8Terminal ? "\xfc" : "\xc3")));
    std::string dump = TheDir.Read("shown.dmp");
    EXPECT_THAT(dump, HasSubstr("TheDescription = \"Gr\xfc\xdf" "e M\xfcller\";"));
    EXPECT_THAT(dump, Not(HasSubstr("\xc3")));
    // (The person's password hash is random text: only the project's header
    // says whether P9 was made.)
    EXPECT_THAT(dump, Not(HasSubstr("%TykMdlProject : \"P9\"")));
    // The lines of errors and warnings name stored text too.
    std::ofstream(TheDir.File("faults.dmp"))
      << "%TramvokDump {\n %Projects {\n  %TykMdlProject : \"" << c.storedId << "\" { %TimRecs {"
      << " %TykMdlTimeRec { TheDate = \"261216\"; TheType = \"n\"; TheHours = 0; TheUser = \"" << ZemtraLogin()
      << "\"; } %TykMdlTimeRec { TheDate = \"261316\"; TheType = \"n\"; TheHours = 5; TheUser = \""
      << ZemtraLogin() << "\"; } } }\n }\n}\n";
    ZemtraResult loaded = TheDir.Run("-cmd", "load faults.dmp\n", c.terminal);
    EXPECT_THAT(loaded.out, HasSubstr("Skipped: time record 1 of project " + id + " (261216, ")) << loaded.out;
    EXPECT_THAT(loaded.out, HasSubstr("***ERROR: Invalid TimeRec 2 of project " + id + ": ")) << loaded.out;
    EXPECT_THAT(loaded.out, Not(HasSubstr(c.terminal == TheUtf8Terminal ? "\xfc" : "\xc3")));
  }
}

// What the program writes it reads back unchanged; a file written in
// UTF-8 would be stored wrong, and is refused before anything is loaded.
TEST_F(ZemtraCharsetTest, DumpsStayLatin1)
{
  std::string latin1 = "%TramvokDump\n{\n   %Persons\n   {\n      %TykMdlPerson : \"" + ZemtraLogin() +
                       "\"\n      {\n         FirstName = \"J\xfcrgen\";\n         Surname = \"M\xfcller-\xc5str\xf6m\";\n"
                       "      }\n   }\n}\n";
  std::ofstream(TheDir.File("latin1.dmp")) << latin1;
  ZemtraResult loaded = TheDir.Run("-cmd", "load latin1.dmp\n");
  ASSERT_THAT(loaded.out, HasSubstr("Update person: " + ZemtraLogin()));
  std::string first = TheDir.Dump();
  EXPECT_THAT(first, HasSubstr("Surname = \"M\xfcller-\xc5str\xf6m\";"));
  ASSERT_EQ(0, TheDir.Run("-cmd", "dump first.dmp\n").exitStatus);
  loaded = TheDir.Run("-cmd", "load first.dmp\n");
  EXPECT_EQ(0, loaded.exitStatus) << loaded.out;
  EXPECT_EQ(first, TheDir.Dump());

  std::string utf8 = latin1;
  utf8.replace(utf8.find("J\xfcrgen"), 6, "J\xc3\xb6rg");
  std::ofstream(TheDir.File("utf8.dmp")) << utf8;
  loaded = TheDir.Run("-cmd", "load utf8.dmp\n");
  EXPECT_THAT(loaded.out, HasSubstr("Not loaded: utf8.dmp line 7 holds \"\xc3\xb6\" in UTF-8; a dump is ISO-8859-1"));
  EXPECT_EQ(first, TheDir.Dump());
}
} // namespace
