// What is stored always loads back, across the front ends: a table of
// actions, each through the command mode, a command file, a window's
// callback (called on its wrapper in this process, on the same database)
// or a web request, with the verdict each must get. Refused ones change
// nothing; afterwards a dump loads whole into a fresh directory and dumps
// again alike.
#include "ZemtraWeb.h"

#include "OrkDate.h"
#include "OrkStatus.h"
#include "OrkTransaction.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykModelUtil.h"
#include "TykUtil.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMdlPrinter.h"
#include "WexObject.h"
#include "WexStatus.h"
#include "WexWrp.h"

#include <functional>
#include <memory>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
// The wrapper of aType bound to the model aFind gives, its callback called
// with the value text, in one transaction on the time database of aDir; the
// message of the status it hands back ("" when none). aKey, when given, is
// the callback's first argument (the day of a week's day note).
std::string CallWrapper(const ZemtraWebDir& aDir, const char* aType,
                        const std::function<OrkHandle()>& aFind, const char* aCallback, const char* aValue,
                        const char* aKey = nullptr)
{
  // A failed open is recorded as a test failure but does not stop the function; the message
  // returned later comes from the callback's status, not from this one.
  OrkStatus status;
  EXPECT_TRUE(TykTimeDB.OpenDB(aDir.File("tramvok").c_str(), status));
  TykSetCurrentUser(ZemtraLogin().c_str());
  std::string message;
  {
    // The block ends the life of the callback, the wrapper handles and the returned status before
    // pending objects are deleted and the database is closed. The message is declared outside it
    // because it must outlive them.
    WexWrpBaseWexHandle made;
    EXPECT_TRUE(WexCreateWrapper(aType, made)) << aType;
    WexWrpWexHandle wrapper(made);
    {
      // This transaction covers only finding the model and binding it, and is committed before the
      // callback is called. The find belongs inside because it may itself create the model, as
      // Printer does.
      OrkTransaction transaction(TykTimeDB);
      wrapper->SetModel(aFind());
      transaction.Commit();
    }
    std::unique_ptr<WexCallback> callback(wrapper->FindCallback(aCallback));
    EXPECT_TRUE(callback) << aCallback;
    WexCBArgs args;
    // Callbacks that only trigger something, such as TykDefineNextWeek and TykDeleteWP, are given
    // a null value here and get no value at all, which differs from an empty text.
    if (aValue)
      args.SetValue(aValue);
    if (aKey)
      args.SetArgs(0, aKey);
    // The expectation above does not end the function, so a callback that was not found must be
    // skipped here.
    if (callback)
      callback->Call(args);
    WexHandle held;
    args.GetStatus(held);
    WexStatusWexHandle answer;
    // The status comes back as a general handle. If it holds no WexStatus, the answer stays null
    // and the message stays empty, which the test reads as no refusal.
    answer.AssignIfOfType(held);
    OrkDString text;
    if (!answer.IsNull())
      answer->GetParameter("Message", text);
    message = static_cast<const char*>(text);
    made.Delete();
  }
  // Repeated until the call returns true. It has to follow the block, whose handles still refer to
  // the deleted wrapper, and precede the close of the database.
  while (!DeletePendingObjects()) {
  }
  // The next dump is made by a separate run of the program on the same files, so this process
  // gives the database up after each call.
  TykTimeDB.Close();
  TykSetCurrentUser("");
  return message;
}

OrkHandle Project(const char* aId)
{
  TykMdlProjectOrkHandle project;
  // The finders return a value, so they cannot use the ASSERT macros; a miss is recorded and the
  // handle is returned as it stands. They need the database that CallWrapper has opened.
  EXPECT_TRUE(TykMdlProject::FindProject(aId, project)) << aId;
  return project;
}

// The login's week of the day and the row of the project in it, which
// earlier actions made.
TykMdlWeekOrkHandle WeekOf(const char* aDay)
{
  OrkDate day;
  EXPECT_TRUE(day.SetDay(aDay)) << aDay;
  TykMdlWeekOrkHandle week;
  EXPECT_TRUE(TykMdlWeek::FindWeek(day, week, false)) << aDay;
  return week;
}

OrkHandle RowOf(const char* aDay, const char* aProject)
{
  TykMdlProjectOrkHandle project = Project(aProject);
  TykMdlWeekProjectOrkHandle row;
  EXPECT_TRUE(WeekOf(aDay)->FindWeekProject(project, row, false));
  return row;
}

OrkHandle Person()
{
  TykMdlPersonOrkHandle person;
  EXPECT_TRUE(TykMdlPerson::FindPerson(ZemtraLogin().c_str(), person));
  return person;
}

OrkHandle Record(const char* aDay, const char* aProject)
{
  OrkDate day;
  EXPECT_TRUE(day.SetDay(aDay)) << aDay;
  TykMdlTimeRecOrkHandle record;
  EXPECT_TRUE(TykMdlTimeRec::FindTimeRec(TykMdlProjectOrkHandle(Project(aProject)), day, 0, record));
  return record;
}

OrkHandle Printer()
{
  WexMdlPrinterOrkHandle printer;
  // This may create the printer, and CallWrapper commits that even if the callback then refuses.
  // The storing printer action therefore stands before the refused one in the table, so that the
  // refused one finds the printer in place.
  TykLookupOrCreateNamed(TykPrinterName(ZemtraLogin().c_str()), "WexMdlPrinter", printer);
  return printer;
}

OrkHandle ProjectLibrary()
{
  WexModelOrkHandle library;
  TykMdlProject::GetProjectLib(library);
  return library;
}

// One action: what it does, through which front end, and the words of its
// refusal (null for an action that stores).
struct Action
{
  const char* what;
  // Gives back what the front end answered: the program's standard output or the callback's
  // message. Standard error is not looked at.
  std::function<std::string(const ZemtraWebDir&)> run;
  const char* refusal;
};

std::string Command(const ZemtraWebDir& aDir, const std::string& aLines)
{
  return ZemtraInLocale("C", [&] { return aDir.Run("-cmd", aLines).out; });
}

std::string CommandFile(const ZemtraWebDir& aDir, const std::string& aLines)
{
  // The temporary stream is closed at the end of this statement, so the file is complete before
  // the program reads it. Its bare name suffices below because Run changes into the data
  // directory.
  std::ofstream(aDir.File("actions.cmd")) << aLines;
  return ZemtraInLocale("C", [&] { return aDir.Run("-exec actions.cmd").out; });
}

std::string Timesheet(const ZemtraWebDir& aDir, const std::string& aWeek, const std::string& aRows)
{
  // ZemtraWholeRows fills up the row as a browser would: "p0=P1&0%3A0=4" gains the empty fields
  // 0%3A1 to 0%3A6.
  return aDir.Post("cmd=UpdateTimesheet&" + ZemtraWebDir::LoginFields() + "&Week=" + aWeek + "&" +
                   ZemtraWholeRows(aRows))
    .out;
}
} // namespace

TEST(ZemtraRoundTrip, WhatAnyFrontEndStoresLoadsBackWhole)
{
  ZemtraWebDir dir;
  dir.PrepareFixture();
  // The order matters, as all actions work on one directory: the window action on P5 needs the
  // project the command file made, and the weeks of 000404 and 691224 come from the hours entered
  // by command. Literals are split after a hex escape when the next character is itself a hex
  // digit, which the escape would otherwise swallow.
  const Action actions[] = {
    {"exec: a byte ISO-8859-1 lacks", [](auto& d) { return CommandFile(d, "rp PX \"x\x85y\"\n"); },
     "Text refused: byte 0x85 at position 2"},
    {"exec: a euro sign in UTF-8", [](auto& d) { return CommandFile(d, "rp PE \"a\xe2\x82\xac" "b\"\n"); },
     "Text refused: U+20AC"},
    {"exec: a project", [](auto& d) { return CommandFile(d, "rp P5 \"caf\xe9\"\n"); }, nullptr},
    {"cmd: a control character", [](auto& d) { return Command(d, "rp PC \"a\x01" "b\"\n"); },
     "Text refused: control character 0x01"},
    {"cmd: hours", [](auto& d) { return Command(d, "rt 000404 P1 6 n\n"); }, nullptr},
    {"cmd: hours in the last week kept", [](auto& d) { return Command(d, "rt 691224 P1 1 n\n"); }, nullptr},
    {"cmd: a tab in a description", [](auto& d) { return Command(d, "rp P6 \"Z\xfcrich\toffice\"\n"); }, nullptr},
    {"exec: a tab in a description", [](auto& d) { return CommandFile(d, "rp P7 \"a\tb\"\n"); }, nullptr},
    {"window: a tab in a description",
     [](auto& d) { return CallWrapper(d, "TykWrpProject", [] { return Project("P1"); }, "TykSetProjectDescr", "a\tb"); },
     nullptr},
    {"window: a line end in a description",
     [](auto& d) { return CallWrapper(d, "TykWrpProject", [] { return Project("P1"); }, "TykSetProjectDescr", "a\nb"); },
     "Text refused: line end 0x0a at position 2; a text of one line keeps none."},
    {"window: remarks of lines with tabs",
     [](auto& d) {
       return CallWrapper(d, "TykWrpProject", [] { return Project("P1"); }, "TykSetProjectRemarks",
                          "Two lines:\r\n\tindented\b\f");
     },
     nullptr},
    {"window: a tab in each field of a person",
     [](auto& d) {
       // The six answers are joined, so a refusal of any one field shows up in the check. Skipping
       // the six letters of "TykSet" gives each field a value of its own, such as "PhonePriv\tx".
       std::string answers;
       for (const char* callback : {"TykSetFirstName", "TykSetSurname", "TykSetEmailAddress", "TykSetRptDirectory",
                                    "TykSetPhoneWork", "TykSetPhonePriv"})
         answers += CallWrapper(d, "TykWrpPerson", Person, callback, (std::string(callback + 6) + "\tx").c_str());
       return answers;
     },
     nullptr},
    {"window: a line end in a person's surname",
     [](auto& d) { return CallWrapper(d, "TykWrpPerson", Person, "TykSetSurname", "a\rb"); },
     "Text refused: line end 0x0d at position 2"},
    {"window: a comment of lines with tabs",
     [](auto& d) {
       return CallWrapper(d, "TykWrpTimeRec", [] { return Record("000327", "P1"); }, "TykSetComment",
                          "first\tline\nsecond");
     },
     nullptr},
    {"window: a day note of lines with tabs",
     [](auto& d) {
       // 000404 is a Tuesday, in week 00-14; the key "tue" selects that day's note.
       return CallWrapper(d, "TykWrpWeek", [] { return OrkHandle(WeekOf("000404")); }, "TykSetWeekDayComment",
                          "note\tone\r\nnote two", "tue");
     },
     nullptr},
    {"window: a description",
     [](auto& d) { return CallWrapper(d, "TykWrpProject", [] { return Project("P5"); }, "TykSetProjectDescr", "Fifth"); },
     nullptr},
    {"window: a new project id with an escape",
     [](auto& d) { return CallWrapper(d, "TykWrpLibProject", ProjectLibrary, "WexCreateLibItem", "P\x1b-b\xa4" "1"); },
     "Text refused: control character 0x1b"},
    {"window: Define next week on 69-52",
     [](auto& d) {
       return CallWrapper(d, "TykWrpWeek", [] { return OrkHandle(WeekOf("691224")); }, "TykDefineNextWeek", nullptr);
     },
     "70-01 names no week Zemtra keeps"},
    {"window: Delete of a closed project's row with hours",
     [](auto& d) { return CallWrapper(d, "TykWrpWeekProject", [] { return RowOf("000329", "P2"); }, "TykDeleteWP", nullptr); },
     "Project P2 not available: the project is closed."},
    {"window: printer settings",
     [](auto& d) { return CallWrapper(d, "WexWrpPrinter", Printer, "WexPrtSetCommand", "lp -d office"); }, nullptr},
    {"window: a printer command with a line end",
     [](auto& d) { return CallWrapper(d, "WexWrpPrinter", Printer, "WexPrtSetCommand", "lp\n-d"); },
     "Text refused: line end 0x0a"},
    {"window: a printer command with a tab",
     [](auto& d) { return CallWrapper(d, "WexWrpPrinter", Printer, "WexPrtSetCommand", "lp\t-d office"); }, nullptr},
    {"web: hours", [](auto& d) { return Timesheet(d, "00-14", "p0=P1&0%3A0=4"); }, nullptr},
    {"web: hours on a closed project", [](auto& d) { return Timesheet(d, "00-14", "p0=P2&0%3A0=4"); },
     "Project P2 not available"},
    {"start-up: a login the rule refuses",
     [](auto& d) {
       // The command would store hours if the login were accepted, so an unchanged dump shows that
       // the run stopped before it. The ASAN option lets a sanitized program start with another
       // library preloaded.
       return d.Run("-cmd", "rt 000405 P1 3 n\n",
                    "LD_PRELOAD=" ZEMTRA_LOGIN_SHIM " ASAN_OPTIONS=verify_asan_link_order=0 ZEMTRA_PLAY_LOGIN='hrm$'")
         .out;
     },
     "Login \"hrm$\" refused"},
  };
  // Nothing changes the data between one action's dump after it and the
  // next one's before it: one dump serves as both.
  std::string before = dir.Dump();
  for (const Action& action : actions) {
    SCOPED_TRACE(action.what);
    std::string answer = action.run(dir);
    std::string after = dir.Dump();
    if (action.refusal) {
      EXPECT_THAT(answer, HasSubstr(action.refusal));
      EXPECT_EQ(before, after) << "a refused action changes nothing";
    } else {
      // Some refusals, such as "not available", lack this word; the comparison of the dumps below
      // catches those. It also means that a storing action added to the table must write something
      // the database does not hold yet.
      EXPECT_THAT(answer, Not(HasSubstr("refused"))) << answer;
      EXPECT_NE(before, after) << "the action stored something";
    }
    // Taken from the actual state even after a failed check, so one wrong action does not make the
    // following ones fail too.
    before = after;
  }
  // The last dump, whose file the fresh directory loads.
  const std::string first = before;
  // The dump writes control characters as escapes, so a backslash and a letter are expected here,
  // not the raw character. The value is that of the last printer action that stored.
  EXPECT_THAT(first, HasSubstr("PrintCmd = \"lp\\t-d office\";"));
  EXPECT_THAT(first, HasSubstr("TheRemarks = \"Two lines:\\r\\n\\tindented\\b\\f\";"));
  EXPECT_THAT(first, HasSubstr("TheComment = \"first\\tline\\nsecond\";"));
  EXPECT_THAT(first, HasSubstr("Remark = \"note\\tone\\r\\nnote two\";"));
  EXPECT_THAT(first, HasSubstr("PhonePriv = \"PhonePriv\\tx\";"));
  ZemtraWebDir fresh;
  // Without the fixture, so whatever the final dump shows of it must have come through the load.
  fresh.PrepareAll();
  ZemtraResult load = fresh.Run("-cmd", "load " + dir.File("now.dmp") + "\n");
  EXPECT_EQ(0, load.exitStatus) << load.out;
  EXPECT_THAT(load.out, Not(HasSubstr("Not loaded"))) << load.out;
  EXPECT_THAT(load.out, Not(HasSubstr("Left alone"))) << load.out;
  // Only the date line of the dump is masked. The creation dates of the projects are compared as
  // well, so the load must restore them rather than set new ones.
  EXPECT_EQ(first, fresh.Dump());
}
