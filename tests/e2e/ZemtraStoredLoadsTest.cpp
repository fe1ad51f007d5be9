// What is stored always loads back: each front end of the real executable
// stores only what a load of its dump admits, and a refused action says so
// in the model's words. Each case ends with a dump that loads whole into a
// fresh directory and dumps again alike.
#include "ZemtraRun.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
class ZemtraStoredLoadsTest : public ::testing::Test
{
protected:
  void SetUp() override { TheDir.PrepareAll(); }

  // Dumps TheDir, loads the dump into a fresh directory and dumps that: the
  // load is whole, and both dumps are alike but for their header.
  void ExpectRestoresWhole()
  {
    ASSERT_EQ(0, TheDir.Run("-cmd", "dump first.dmp\n").exitStatus);
    ZemtraDataDir fresh;
    fresh.PrepareAll();
    ZemtraResult load = fresh.Run("-cmd", "load " + TheDir.File("first.dmp") + "\ndump second.dmp\n");
    EXPECT_THAT(load.out, Not(HasSubstr("Command failed"))) << load.out;
    EXPECT_THAT(load.out, Not(HasSubstr("Not loaded"))) << load.out;
    EXPECT_THAT(load.out, Not(HasSubstr("Left alone"))) << load.out;
    EXPECT_EQ(ZemtraDumpBody(TheDir.File("first.dmp")), ZemtraDumpBody(fresh.File("second.dmp")));
  }

  ZemtraDataDir TheDir;
};
} // namespace

// A command file is no typed line: its bytes reach the model as they are,
// and the model's text rule refuses what a load would refuse.
TEST_F(ZemtraStoredLoadsTest, CommandFileStoresOnlyTextALoadTakes)
{
  const struct {
    const char* line;
    const char* refusal;
  } cases[] = {
      {"rp PX \"x\x85y\"", "Text refused: byte 0x85 at position 2"},
      {"rp PE \"a\xe2\x82\xac" "b\"", "Text refused: U+20AC"},
      {"rp PU \"caf\xc3\xa9\"", "Text refused: \"\xe9\" (U+00E9) is written in UTF-8"},
      {"rp PC \"a\x01" "b\"", "Text refused: control character 0x01"},
      {"rp PT \"c\x1b" "d\"", "Text refused: control character 0x1b"},
      {"rp \"P\x01\" id", "Text refused: control character 0x01"},
  };
  std::string file;
  for (const auto& c : cases)
    file += std::string(c.line) + "\n";
  file += "rp P1 \"caf\xe9 ok\"\nrp P2 \"Z\xfcrich\toffice\"\n";
  std::ofstream(TheDir.File("cmds")) << file;
  ZemtraResult result = ZemtraInLocale("C", [&] { return TheDir.Run("-exec cmds", ""); });
  EXPECT_NE(0, result.exitStatus);
  for (const auto& c : cases)
    EXPECT_THAT(result.out, HasSubstr(c.refusal)) << c.line;
  EXPECT_THAT(result.out, HasSubstr("6 of the commands in cmds failed."));
  EXPECT_THAT(result.out, HasSubstr("Line 1 of cmds failed: rp PX \"x0x85y\"\n")) << "shown, not written raw";
  EXPECT_THAT(result.out, HasSubstr("Line 5 of cmds failed: rp PT \"c0x1bd\"\n"));
  ZemtraResult list = ZemtraInLocale("C", [&] { return TheDir.Run("-cmd", "lp\n"); });
  EXPECT_THAT(list.out, HasSubstr("P1\t- caf\xe9 ok\n"));
  EXPECT_THAT(list.out, HasSubstr("P2\t- Z\xfcrich\toffice\n")) << "a tab, which the dump writes as an escape";
  EXPECT_THAT(list.out, Not(HasSubstr("PX"))) << list.out;
  ExpectRestoresWhole();
}

// A load reads UTF-8 with the decoder of typed text: an overlong form is
// no character, and the dump is refused as a whole.
TEST_F(ZemtraStoredLoadsTest, LoadRefusesAnOverlongForm)
{
  std::ofstream(TheDir.File("overlong.dmp"))
      << "%TramvokDump\n{\n %Projects\n {\n  %TykMdlProject : \"P9\"\n  {\n   TheDescription = \"A"
         "\xe0\x82\xa9" "B\";\n  }\n }\n}\n";
  ZemtraResult load = TheDir.Run("-cmd", "load overlong.dmp\nlp\n");
  EXPECT_THAT(load.out, HasSubstr("Not loaded: "));
  EXPECT_THAT(load.out, HasSubstr("byte 0x82"));
  EXPECT_THAT(load.out, Not(HasSubstr("P9")));
}

// The running login becomes a person by the rule of every person made: a
// login the rule refuses is told so in one line and no person is made; a
// full name in UTF-8 is kept in ISO-8859-1, one the text rule refuses is
// left out.
TEST_F(ZemtraStoredLoadsTest, StartUpAdmitsOnlyALoginALoadTakes)
{
  auto runAs = [&](const std::string& aLogin, const std::string& aGecos, const std::string& aInput) {
    std::ofstream(TheDir.File(".stdin")) << aInput;
    std::string command = "cd '" + TheDir.Path() + "' && LD_PRELOAD=" ZEMTRA_LOGIN_SHIM
                          " ASAN_OPTIONS=verify_asan_link_order=0 ZEMTRA_PLAY_LOGIN='" + aLogin +
                          "' ZEMTRA_PLAY_GECOS='" + aGecos + "' TYKDIR='" + TheDir.Path() +
                          "' LC_ALL=C '" ZEMTRA_BINARY "' -cmd < .stdin > .stdout 2>&1";
    int status = system(command.c_str());
    ZemtraResult result;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = TheDir.Read(".stdout");
    return result;
  };
  ZemtraResult refused = runAs("hrm$", "HR", "rp P1 x\n");
  EXPECT_NE(0, refused.exitStatus);
  EXPECT_THAT(refused.out, HasSubstr("Login \"hrm$\" refused: a login is 1 to 32 letters"));
  EXPECT_EQ(1u, ZemtraCount(refused.out, "refused")) << refused.out;
  ZemtraResult utf8 = runAs("jose", "Jos\xc3\xa9,,,", "\n");
  EXPECT_EQ(0, utf8.exitStatus) << utf8.out;
  ZemtraResult control = runAs("ctl", "a\x1b" "b", "\n");
  EXPECT_EQ(0, control.exitStatus) << control.out;
  ASSERT_EQ(0, TheDir.Run("-cmd", "dump check.dmp\n").exitStatus);
  std::string dump = TheDir.Read("check.dmp");
  EXPECT_THAT(dump, Not(HasSubstr("hrm$")));
  EXPECT_THAT(dump, HasSubstr("FirstName = \"Jos\xe9,,,\";"));
  EXPECT_THAT(dump, HasSubstr("%TykMdlPerson : \"ctl\"\n      {\n      }"));
  ExpectRestoresWhole();
}

// A refusal is followed by the command mode's "Command failed...", and a
// refused command says nothing of what it would have stored.
TEST_F(ZemtraStoredLoadsTest, ARefusedCommandSaysOnlyThatItFailed)
{
  ASSERT_EQ(0, TheDir.Run("-cmd", "rp P1 first\n").exitStatus);
  ZemtraResult typed = ZemtraInLocale("C", [&] { return TheDir.Run("-cmd", "rp PX \"x\x85y\"\n"); });
  EXPECT_THAT(typed.out, HasSubstr("Text refused: byte 0x85 at position 2 is no character of ISO-8859-1, the "
                                   "charset Zemtra keeps text in.\nCommand failed...\n"));
  ZemtraResult date = TheDir.Run("-cmd", "rt 269999 P1 7 p\nrt 260105 P1 7 p\n");
  EXPECT_THAT(date.out, HasSubstr("Illegal date.\nCommand failed...\n"));
  EXPECT_EQ(1u, ZemtraCount(date.out, "Registered as normal time.\n")) << date.out;
}

// No message writes a control character raw: a refused login of a dump is
// quoted with 0xNN for its escape. A refused byte's position counts in the
// text alike, typed or in a command file.
TEST_F(ZemtraStoredLoadsTest, ControlsAreShownByCodeAndPositionsCountInTheText)
{
  std::ofstream(TheDir.File("esc.dmp")) << "%TramvokDump\n{\n %Persons\n {\n  %TykMdlPerson : \"a\x1b" "b\"\n  {\n  }\n }\n}\n";
  ZemtraResult load = TheDir.Run("-cmd", "load esc.dmp\n");
  EXPECT_THAT(load.out, HasSubstr("Not loaded: Login \"a0x1bb\" refused"));
  EXPECT_EQ(std::string::npos, load.out.find('\x1b')) << load.out;
  for (const char* line : {"rp PX \"x\x85y\"", "rp PX \"x\x01y\""}) {
    std::ofstream(TheDir.File("one.cmd")) << line << "\n";
    ZemtraResult typed = ZemtraInLocale("C", [&] { return TheDir.Run("-cmd", std::string(line) + "\n"); });
    ZemtraResult file = ZemtraInLocale("C", [&] { return TheDir.Run("-exec one.cmd"); });
    EXPECT_THAT(typed.out, HasSubstr(" at position 2")) << typed.out;
    EXPECT_THAT(file.out, HasSubstr(" at position 2")) << file.out;
  }
}
