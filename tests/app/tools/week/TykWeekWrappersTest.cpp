// The week windows' callbacks, called by name on wrappers made by type
// name, as the windows call them, on a fresh time database.
#include "TykTestDatabase.h"

#include "TykActCollectWP.h"
#include "TykIdWeek.h"
#include "TykIdWeekTools.h"
#include "TykMdlResource.h"
#include "TykMdlSetup.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykWrpDayComment.h"
#include "TykWrpLibWeek.h"
#include "TykWrpTimeRec.h"
#include "TykWrpWeek.h"
#include "TykWrpWeekProject.h"

#include "WexAppManager.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexSetupManager.h"
#include "WexStatus.h"
#include "WexToolManager.h"

#include "../../../Ork/OrkFaultyFiles.h"
#include "OrkDate.h"
#include "OrkMasterObject.h"
#include "OrkTransaction.h"
#include "OrkUtil.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <vector>

using testing::HasSubstr;

namespace {
class TykWeekWrappersTest : public TykDatabaseTest
{
protected:
  void SetUp() override
  {
    TykDatabaseTest::SetUp();
    OrkUtilUserName(TheLogin);
    TykTestTransaction transaction;
    TheOwner = NewPerson(TheLogin);
    TheProject = NewProject("P1");
    Admit(TheProject, TheOwner);
  }

  // Wrappers hear themselves through their callbacks, so they go only
  // when deleted, as a closed tool deletes its own, in a deletion pass that
  // the test runs itself.
  void TearDown() override
  {
    for (WexHandle& made : TheMade)
      made.Delete();
    TheMade.clear();
    while (!DeletePendingObjects()) {
    }
    TykDatabaseTest::TearDown();
  }

  static void Admit(TykMdlProjectOrkHandle& aProject, TykMdlPersonOrkHandle& aPerson, bool aClosed = false)
  {
    TykMdlResourceOrkHandle resource;
    resource.NewObject(TykTimeDB);
    EXPECT_TRUE(resource->Link(aProject, aPerson));
    resource->SetClosedFlag(aClosed);
  }

  // The current user's week "YY-WW", made when missing.
  static TykMdlWeekOrkHandle Week(const char* aId)
  {
    OrkDate monday;
    EXPECT_TRUE(TykWeekIdToDate(aId, monday)) << aId;
    TykMdlWeekOrkHandle week;
    EXPECT_TRUE(TykMdlWeek::FindWeek(monday, week, true)) << aId;
    return week;
  }

  template <class Handle> Handle Make(const char* aType)
  {
    WexWrpWexHandle wrapper;
    EXPECT_TRUE(WexCreateWrapper(aType, wrapper)) << aType;
    TheMade.push_back(wrapper);
    return Handle(wrapper);
  }

  // A cell of the row, as the row hands it out to a cell widget.
  TykWrpTimeRecWexHandle Cell(TykWrpWeekProjectWexHandle& aRow, const char* aKey)
  {
    WexCBArgs args;
    Call(aRow, "TykTimeRec", args, nullptr, {aKey});
    WexHandle held;
    args.GetValue(held);
    TheMade.push_back(held);
    return TykWrpTimeRecWexHandle(held);
  }

  TykWrpWeekWexHandle Sheet(TykMdlWeekOrkHandle& aWeek)
  {
    TykWrpWeekWexHandle sheet = Make<TykWrpWeekWexHandle>("TykWrpWeek");
    sheet->SetModel(aWeek);
    return sheet;
  }

  // Calls the callback by name with the value text and arguments; the
  // block comes back for reading.
  static void Call(WexWrpWexHandle aWrapper, const char* aName, WexCBArgs& aArgs, const char* aValue = nullptr,
                   std::initializer_list<const char*> aArgList = {})
  {
    std::unique_ptr<WexCallback> callback(aWrapper->FindCallback(aName));
    ASSERT_TRUE(callback) << aName;
    if (aValue)
      aArgs.SetValue(aValue);
    int i = 0;
    for (const char* arg : aArgList)
      aArgs.SetArgs(i++, arg);
    callback->Call(aArgs);
  }

  static std::string Text(WexWrpWexHandle aWrapper, const char* aName, std::initializer_list<const char*> aArgList = {},
                          const char* aValue = nullptr)
  {
    WexCBArgs args;
    Call(aWrapper, aName, args, aValue, aArgList);
    OrkDString text;
    args.GetValue(text);
    return static_cast<const char*>(text);
  }

  // The status a callback hands back: its id name, severity and parameter.
  static std::string StatusOf(WexCBArgs& aArgs, const char* aParameter)
  {
    WexHandle held;
    aArgs.GetStatus(held);
    WexStatusWexHandle status;
    status.AssignIfOfType(held);
    if (status.IsNull())
      return "";
    OrkDString value;
    status->GetParameter(aParameter, value);
    return std::string(status->GetId().GetName()) + "/" + std::to_string(static_cast<int>(status->GetSeverity())) + "/" +
           static_cast<const char*>(value);
  }

  static std::string Week(TykWrpWeekWexHandle& aSheet)
  {
    TykTestTransaction transaction;
    return Text(aSheet, "TykWeekId");
  }

  static int Weeks()
  {
    WexModelOrkHandle lib;
    TykMdlWeek::GetWeekLib(lib);
    OrkDStringOrkTmpArray names;
    lib->GetLibItemNames(names);
    return names.Size();
  }

  OrkDString TheLogin;
  TykMdlPersonOrkHandle TheOwner;
  TykMdlProjectOrkHandle TheProject;
  std::vector<WexHandle> TheMade;
};

// The log of what runs in the block.
template <class Body> std::string LogOf(Body aBody)
{
  testing::internal::CaptureStdout();
  aBody();
  return testing::internal::GetCapturedStdout();
}
} // namespace

// A two-digit year names 2000..2069 for 00..69 and 1970..1999 for 70..99,
// in the sheet's id as in its dates (the web's heading shows the same
// weeks with two digits).
TEST_F(TykWeekWrappersTest, TwoDigitYearsAreReadByTheOnePivot)
{
  struct Case {
    const char *key, *id, *from, *to;
  } cases[] = {{"00-02", "2, 2000", "000110", "000116"}, {"49-02", "2, 2049", "490111", "490117"},
               {"50-02", "2, 2050", "500110", "500116"}, {"69-02", "2, 2069", "690107", "690113"},
               {"70-02", "2, 1970", "700105", "700111"}, {"99-02", "2, 1999", "990111", "990117"}};
  TykTestTransaction transaction;
  for (const Case& c : cases) {
    TykMdlWeekOrkHandle week = Week(c.key);
    TykWrpWeekWexHandle sheet = Sheet(week);
    EXPECT_EQ(c.id, Text(sheet, "TykWeekId")) << c.key;
    EXPECT_EQ(c.from, Text(sheet, "TykWeekFromDate")) << c.key;
    EXPECT_EQ(c.to, Text(sheet, "TykWeekToDate", {""})) << c.key;
  }
}

TEST_F(TykWeekWrappersTest, TheSheetAnswersItsIdDatesAndOwner)
{
  TykTestTransaction transaction;
  TheOwner->SetFirstName("Ann");
  TheOwner->SetSurname("Berg");
  TykMdlWeekOrkHandle week = Week("00-01");
  TykWrpWeekWexHandle sheet = Sheet(week);
  EXPECT_EQ("1, 2000", Text(sheet, "TykWeekId"));
  EXPECT_EQ("000103", Text(sheet, "TykWeekFromDate"));
  EXPECT_EQ("000109", Text(sheet, "TykWeekToDate", {""}));
  EXPECT_EQ("09.01.00", Text(sheet, "TykWeekToDate", {"${date}.${month}.${year}"}));
  EXPECT_THAT(Text(sheet, "TykWeekUserName"), HasSubstr(std::string(" (") + (const char*)TheLogin + ")"));
}

TEST_F(TykWeekWrappersTest, SumsPerDayKey)
{
  TykTestTransaction transaction;
  TykMdlWeekOrkHandle week = Week("99-12");
  TykMdlProjectOrkHandle other = NewProject("P2");
  Admit(other, TheOwner);
  Book(TheProject, "990323", 0, "7.5");
  Book(other, "990323", 0, "1");
  Book(TheProject, "990327", 1, "2");
  Book(TheProject, "990328", 2, "0.5");
  TykWrpWeekWexHandle sheet = Sheet(week);
  struct Case {
    const char* key;
    const char* sum;
  } cases[] = {{"tue", " 8.5"}, {"mon", " 0.0"}, {"Osat", " 2.0"}, {"Omon", " 0.0"},
               {"Psun", " 0.5"}, {"Ptue", " 0.0"}, {"xyz", ""},     {"O", ""}};
  for (const Case& c : cases) {
    std::string log = LogOf([&] { EXPECT_EQ(c.sum, Text(sheet, "TykSumTimeWeekDay", {c.key})) << c.key; });
    EXPECT_EQ(*c.sum ? "" : "***ERROR: TykWrpWeek::SumTime failed...", log.substr(0, log.find('\n'))) << c.key;
  }
  EXPECT_EQ(" 8.5", Text(sheet, "TykSumNormalTime"));
  EXPECT_EQ(" 2.0", Text(sheet, "TykSumOverTime"));
  EXPECT_EQ(" 0.5", Text(sheet, "TykSumPaidOverTime"));
}

TEST_F(TykWeekWrappersTest, AddingAProjectAnswersWhyNot)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle closed = NewProject("Closed");
  Admit(closed, TheOwner);
  closed->SetClosedFlag(true);
  NewProject("NoResource");
  TykMdlProjectOrkHandle shut = NewProject("ClosedResource");
  Admit(shut, TheOwner, true);
  TykMdlWeekOrkHandle week = Week("99-12");
  TykWrpWeekWexHandle sheet = Sheet(week);
  struct Case {
    const char* id;
    const char* status;
  } cases[] = {{"P1", ""},
               {"P1", "TykIdErrProjectIncluded/3/P1"},
               {"NOPE", "WexIdErrUserError/3/Project NOPE not found."},
               {"Closed", "WexIdErrUserError/3/Project Closed not available: the project is closed."},
               {"NoResource", "WexIdErrUserError/3/Project NoResource not available: you are no resource of it."},
               {"ClosedResource",
                "WexIdErrUserError/3/Project ClosedResource not available: your resource on it is closed."}};
  for (const Case& c : cases) {
    WexCBArgs args;
    Call(sheet, "TykAddProject", args, c.id);
    std::string parameter = std::string(c.status).rfind("WexIdErrUserError", 0) == 0 ? "Message" : "ProjectId";
    EXPECT_EQ(c.status, StatusOf(args, parameter.c_str())) << c.id;
  }
  WexCBArgs rows;
  Call(sheet, "TykWeekProjects", rows);
  OrkHandleOrkTmpArray objects;
  rows.GetObjects(objects);
  EXPECT_EQ(1, objects.Size());
}

// Neighbours across year ends: 99 has 52 weeks, 2020 and 2026 have 53.
TEST_F(TykWeekWrappersTest, NeighbourWeeksAcrossYearEnds)
{
  struct Case {
    const char* last;
    const char* lastText;
    const char* first;
    const char* firstText;
  } cases[] = {{"99-52", "52, 1999", "00-01", "1, 2000"},
               {"20-53", "53, 2020", "21-01", "1, 2021"},
               {"26-53", "53, 2026", "27-01", "1, 2027"}};
  for (const Case& c : cases) {
    TykMdlWeekOrkHandle last;
    TykWrpWeekWexHandle sheet;
    {
      TykTestTransaction transaction;
      last = Week(c.last);
      sheet = Sheet(last);
      WexCBArgs add;
      Call(sheet, "TykAddProject", add, "P1");
      WexCBArgs has;
      Call(sheet, "TykHasNextWeek", has);
      bool next = true;
      EXPECT_FALSE(has.GetBoolValue(next)) << c.last;
      WexCBArgs get;
      Call(sheet, "TykGetNextWeek", get);
      EXPECT_EQ("TykIdErrWeekDoesNotExists/3/", StatusOf(get, "none")) << c.last;
      WexCBArgs define;
      Call(sheet, "TykDefineNextWeek", define);
      EXPECT_EQ(c.firstText, Text(sheet, "TykWeekId"));
      WexCBArgs rows;
      Call(sheet, "TykWeekProjects", rows);
      OrkHandleOrkTmpArray objects;
      rows.GetObjects(objects);
      EXPECT_EQ(1, objects.Size()) << "the rows are copied to " << c.first;
      WexCBArgs back;
      Call(sheet, "TykGetPreviousWeek", back);
      EXPECT_EQ("", StatusOf(back, "none"));
    }
    EXPECT_EQ(c.lastText, Week(sheet));
    TykTestTransaction transaction;
    int weeks = Weeks();
    WexCBArgs again;
    Call(sheet, "TykDefineNextWeek", again);
    EXPECT_EQ(weeks, Weeks()) << "an existing next week is not made again";
    EXPECT_EQ(c.firstText, Text(sheet, "TykWeekId"));
    WexCBArgs previous;
    Call(sheet, "TykHasPreviousWeek", previous);
    bool has = false;
    EXPECT_TRUE(previous.GetBoolValue(has)) << c.first;
  }
}

// The last week kept has no next one: "Define next week" says so and makes
// no week, whose key would name a week of 1970.
TEST_F(TykWeekWrappersTest, TheLastWeekHasNoNextWeek)
{
  TykTestTransaction transaction;
  TykMdlWeekOrkHandle last = Week("69-52");
  TykWrpWeekWexHandle sheet = Sheet(last);
  int weeks = Weeks();
  WexCBArgs define;
  Call(sheet, "TykDefineNextWeek", define);
  EXPECT_EQ("WexIdErrUserError/3/70-01 names no week Zemtra keeps: a week is written as year and week (99-12), a "
            "week of that year, from 70-02 to 69-52.",
            StatusOf(define, "Message"));
  EXPECT_EQ(weeks, Weeks());
  EXPECT_EQ("52, 2069", Text(sheet, "TykWeekId"));
  OrkDate beyond;
  ASSERT_TRUE(beyond.SetWeek(52, 69));
  beyond.AddDays(7);
  TykMdlWeekOrkHandle none;
  EXPECT_FALSE(TykMdlWeek::FindWeek(beyond, none, true)) << "the model makes no week 70-01 either";
}

// "Define next week" onto a week that exists without a project carries the
// projects into it, as onto a new week; one with projects of its own keeps
// them and is only shown.
TEST_F(TykWeekWrappersTest, DefiningAnEmptyNextWeekCarriesTheProjects)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle other = NewProject("P2");
  Admit(other, TheOwner);
  struct Case {
    const char* shown;
    const char* next;
    TykMdlProjectOrkHandle* nextHas;
    const char* nextText;
    TykMdlProjectOrkHandle* nextRow;
  } cases[] = {{"99-20", "99-21", nullptr, "21, 1999", &TheProject}, {"99-30", "99-31", &other, "31, 1999", &other}};
  for (const Case& c : cases) {
    TykMdlWeekOrkHandle shown = Week(c.shown);
    TykMdlWeekOrkHandle next = Week(c.next);
    TykMdlWeekProjectOrkHandle row;
    shown->FindWeekProject(TheProject, row, true);
    if (c.nextHas)
      next->FindWeekProject(*c.nextHas, row, true);
    TykWrpWeekWexHandle sheet = Sheet(shown);
    int weeks = Weeks();
    WexCBArgs define;
    Call(sheet, "TykDefineNextWeek", define);
    EXPECT_EQ(weeks, Weeks()) << c.next;
    EXPECT_EQ(c.nextText, Text(sheet, "TykWeekId"));
    TykActCollectWP rows;
    next->ForEachWeekProject(rows);
    ASSERT_EQ(1, rows.Count()) << c.next;
    rows.GetWP(0, row);
    TykMdlProjectOrkHandle project;
    ASSERT_TRUE(row->Project(project));
    EXPECT_TRUE(project == *c.nextRow) << c.next;
  }
}

TEST_F(TykWeekWrappersTest, ReportFileNames)
{
  TykTestTransaction transaction;
  struct Case {
    const char* format;
    int year, week;
    const char* directory;
    const char* name;
  } cases[] = {{"Week_%02d-%02d", 99, 12, "", "Week_99-12.rpt"},
               {"Diary_%02d-%02d", 0, 1, "", "Diary_00-01.rpt"},
               {"Week_%02d-%02d", 26, 51, "/home/ann/rpt", "/home/ann/rpt/Week_26-51.rpt"}};
  for (const Case& c : cases) {
    TheOwner->SetRptDirectory(c.directory);
    OrkDString name;
    TykWrpWeek::ReportFileName(c.format, c.year, c.week, name);
    EXPECT_STREQ(c.name, name);
  }
}


// A tab through a cell sends its text back: nothing changes for the text
// the cell shows, and an empty cell gets nothing from an empty, zero or
// refused text: no record, no week, no row.
TEST_F(TykWeekWrappersTest, TextsThatChangeNothing)
{
  TykWrpWeekProjectWexHandle row;
  TykMdlTimeRecOrkHandle commented;
  {
    TykTestTransaction transaction;
    commented = Book(TheProject, "990323", 0, "7.5");
    commented->SetComment("met X");
    TykMdlWeekOrkHandle week = Week("99-12");
    TykMdlWeekProjectOrkHandle weekProject;
    ASSERT_TRUE(week->FindWeekProject(TheProject, weekProject, false));
    row = Make<TykWrpWeekProjectWexHandle>("TykWrpWeekProject");
    row->SetModel(weekProject);
  }
  TykTestTransaction transaction;
  TykWrpTimeRecWexHandle tuesday = Cell(row, "tue");
  EXPECT_EQ(".7.5", Text(tuesday, "TykHours"));
  for (const char* same : {".7.5", "7.5", "7.55"}) {
    Text(tuesday, "TykSetHours", {}, same);
    EXPECT_EQ(75, commented->Hours()) << same;
  }
  // Behind a commented cell's mark are its hours: edited there, they are
  // taken, and the record's editor shows them without the mark.
  const struct {
    const char* typed;
    int tenths;
  } edits[] = {{".2.5", 25}, {" .8", 80}, {".x", 80}, {"7,5", 75}};
  for (const auto& edit : edits) {
    Text(tuesday, "TykSetHours", {}, edit.typed);
    EXPECT_EQ(edit.tenths, commented->Hours()) << edit.typed;
  }
  EXPECT_EQ(".7.5", Text(tuesday, "TykHours"));
  EXPECT_EQ("7.5", Text(tuesday, "TykPlainHours"));
  int objects = NumberOfObjects();
  TykWrpTimeRecWexHandle wednesday = Cell(row, "Pwed");
  for (const char* nothing : {"", "0", "0.0", "-1", "25", "abc", ".", "24.01"}) {
    Text(wednesday, "TykSetHours", {}, nothing);
    EXPECT_EQ(objects, NumberOfObjects()) << '"' << nothing << '"';
    EXPECT_EQ("", Text(wednesday, "TykHours")) << nothing;
  }
  Text(wednesday, "TykSetHours", {}, "3");
  EXPECT_EQ("3.0", Text(wednesday, "TykHours"));
  EXPECT_EQ(" 3.0", Text(row, "TykSumPaidOverTime"));
  EXPECT_EQ("990324", Text(wednesday, "TykDate"));
  Text(wednesday, "TykSetHours", {}, "0");
  EXPECT_EQ(objects, NumberOfObjects()) << "zero hours delete the record";
  EXPECT_EQ("", Text(row, "TykSumPaidOverTime"));
  EXPECT_EQ("", Text(row, "TykSumOverTime"));
  // A cell that was handed out with its record keeps the record's place.
  Text(tuesday, "TykSetHours", {}, "0");
  EXPECT_EQ("", Text(tuesday, "TykHours"));
  Text(tuesday, "TykSetHours", {}, "6");
  EXPECT_EQ("990323", Text(tuesday, "TykDate"));
  EXPECT_EQ(" 6.0", Text(row, "TykSumNormalTime"));
}

// A cell handed out with its record may be given hours before it was ever
// asked for them (a record's editor, a driver of the sheet): they are
// checked and stored as typed hours are.
TEST_F(TykWeekWrappersTest, ACellHandedItsRecordTakesHoursBeforeItShowsThem)
{
  TykWrpWeekProjectWexHandle row;
  TykMdlTimeRecOrkHandle record;
  {
    TykTestTransaction transaction;
    record = Book(TheProject, "990323", 0, "7.5");
    TykMdlWeekProjectOrkHandle weekProject;
    ASSERT_TRUE(Week("99-12")->FindWeekProject(TheProject, weekProject, false));
    row = Make<TykWrpWeekProjectWexHandle>("TykWrpWeekProject");
    row->SetModel(weekProject);
  }
  TykTestTransaction transaction;
  TykWrpTimeRecWexHandle tuesday = Cell(row, "tue");
  Text(tuesday, "TykSetHours", {}, "6");
  EXPECT_EQ(60, record->Hours());
  EXPECT_EQ("990323", Text(tuesday, "TykDate"));
}

// What the database holds of the sheet: the rows of weeks 99-12 and
// 99-13 ("-" for a week that does not exist), P1's Monday and Tuesday
// hours of 99-12 and the number of stored objects, which tells of anything a change left behind.
std::string StoredSheet()
{
  OrkTransaction transaction(TykTimeDB);
  std::string state;
  for (const char* id : {"99-12", "99-13"}) {
    OrkDate monday;
    EXPECT_TRUE(TykWeekIdToDate(id, monday));
    TykMdlWeekOrkHandle week;
    state += std::string(id) + ":";
    if (!TykMdlWeek::FindWeek(monday, week, false)) {
      state += "- ";
      continue;
    }
    TykActCollectWP rows;
    week->ForEachWeekProject(rows);
    std::vector<std::string> ids;
    for (int i = 0; i < rows.Count(); i++) {
      TykMdlWeekProjectOrkHandle row;
      rows.GetWP(i, row);
      TykMdlProjectOrkHandle project;
      OrkDString projectId;
      if (row->Project(project))
        project->ProjectId(projectId);
      ids.push_back(static_cast<const char*>(projectId));
    }
    std::sort(ids.begin(), ids.end());
    for (const std::string& projectId : ids)
      state += projectId + ",";
    state += " ";
  }
  TykMdlProjectOrkHandle project;
  EXPECT_TRUE(TykMdlProject::FindProject("P1", project));
  for (const char* day : {"990322", "990323"}) {
    TykMdlTimeRecOrkHandle record;
    OrkDate date;
    EXPECT_TRUE(date.SetDate(day));
    if (TykMdlTimeRec::FindTimeRec(project, date, 0, record))
      state += std::string(day) + ":" + std::to_string(record->Hours()) + " ";
  }
  OrkMasterObjectOrkHandle master;
  TykTimeDB.MasterObj(master);
  state += " objects:" + std::to_string(master->NumberOfObjects());
  return state;
}

// Each change the sheet makes, with each write and sync of its commit
// failing in turn, as on a full disk or a failing one: the error dialog
// comes (logged here, as no window is up), the sheet shows what is stored
// again, nothing is written after the failure, and the next open, read-only
// and then writable, finds exactly the old state or exactly the new one.
TEST_F(TykWeekWrappersTest, ASheetChangeThatCannotBeStoredLeavesTheStoredStateShown)
{
  {
    TykTestTransaction transaction;
    Book(TheProject, "990322", 0, "8");
    TykMdlProjectOrkHandle second = NewProject("P2");
    Admit(second, TheOwner);
  }
  // The sheet of 99-12 with the cells of P1's Monday (8 hours) and Tuesday (none).
  struct Window {
    TykWrpWeekWexHandle sheet;
    TykWrpTimeRecWexHandle monday, tuesday;
  };
  struct Change {
    const char* name;
    // Makes the change through the sheet's callbacks.
    std::function<void(Window&)> make;
    // What the sheet shows of it.
    std::function<std::string(Window&)> shown;
  } changes[] = {
      {"cell", [](Window& aWindow) { Text(aWindow.monday, "TykSetHours", {}, "6"); },
       [](Window& aWindow) { return Text(aWindow.monday, "TykHours"); }},
      {"empty cell", [](Window& aWindow) { Text(aWindow.tuesday, "TykSetHours", {}, "7.5"); },
       [](Window& aWindow) { return Text(aWindow.tuesday, "TykHours"); }},
      {"add project",
       [](Window& aWindow) {
         WexCBArgs args;
         Call(aWindow.sheet, "TykAddProject", args, "P2");
       },
       [](Window& aWindow) {
         OrkTransaction transaction(TykTimeDB);
         WexCBArgs rows;
         Call(aWindow.sheet, "TykWeekProjects", rows);
         OrkHandleOrkTmpArray objects;
         rows.GetObjects(objects);
         return std::to_string(objects.Size()) + " rows";
       }},
      {"define next week",
       [](Window& aWindow) {
         WexCBArgs args;
         Call(aWindow.sheet, "TykDefineNextWeek", args);
       },
       [](Window& aWindow) { return Week(aWindow.sheet); }},
  };
  // The setup window's model, made where it is missing: reading it later
  // changes nothing.
  Make<WexWrpWexHandle>("TykWrpSetup")->AttachOwnModel();
  TykTimeDB.Close();
  std::string kept = TheDir.File("kept");
  for (const char* suffix : {".db", ".bim"})
    std::filesystem::copy_file(TheDir.Base() + suffix, kept + suffix);
  WexToolMgr = new WexToolManager;
  for (const Change& change : changes) {
    std::string before, after;
    std::vector<std::string> changed;
    bool failed = true;
    for (long call = 1; failed && call < 200; call++) {
      SCOPED_TRACE(std::string(change.name) + ", failure at call " + std::to_string(call));
      for (const char* suffix : {".db", ".bim"}) {
        std::filesystem::remove(TheDir.Base() + suffix);
        std::filesystem::copy_file(kept + suffix, TheDir.Base() + suffix);
      }
      OrkFaultyFiles files;
      TykTimeDB.UseFiles(&files);
      OrkStatus status;
      ASSERT_TRUE(TykTimeDB.OpenDB(TheDir.Base().c_str(), status));
      if (before.empty())
        before = StoredSheet();
      Window window;
      TykWrpWeekProjectWexHandle row = Make<TykWrpWeekProjectWexHandle>("TykWrpWeekProject");
      TykWrpTimeRecWexHandle monday;
      {
        OrkTransaction transaction(TykTimeDB);
        TykMdlWeekOrkHandle week = Week("99-12");
        window.sheet = Sheet(week);
        TykMdlProjectOrkHandle project;
        ASSERT_TRUE(TykMdlProject::FindProject("P1", project));
        TykMdlWeekProjectOrkHandle weekProject;
        ASSERT_TRUE(week->FindWeekProject(project, weekProject, false));
        row->SetModel(weekProject);
        window.monday = Cell(row, "mon");
        window.tuesday = Cell(row, "tue");
      }
      std::string shownBefore = change.shown(window);
      files.ThePlan.TheFailAt = files.ThePlan.TheCalls + call;
      std::string log = LogOf([&] { change.make(window); });
      failed = files.ThePlan.HasFailed();
      std::string shownAfter = change.shown(window);
      // The windows' reads after the failure (the setup window's field,
      // the cell drawn again) commit nothing and show no dialog again.
      if (failed) {
        WexWrpWexHandle setup = Make<WexWrpWexHandle>("TykWrpSetup");
        std::string reread = LogOf([&] {
          setup->AttachOwnModel();
          Text(setup, "TykTimeOffProject");
          change.shown(window);
        });
        EXPECT_THAT(reread, testing::Not(HasSubstr("NoMoreChanges"))) << reread;
        EXPECT_THAT(reread, testing::Not(HasSubstr("ChangeNotStored"))) << reread;
      }
      TykTimeDB.Close();
      EXPECT_EQ(0, files.ThePlan.TheCallsAfterFailure);
      TykTimeDB.UseFiles(nullptr);
      ASSERT_TRUE(TykTimeDB.OpenDB(TheDir.Base().c_str(), status, Ork_ReadOnly));
      std::string stored = StoredSheet();
      TykTimeDB.Close();
      // The dialog says that the change is not stored, or that only the
      // next open can tell (a sync failed after the commit point), and
      // that no later one will be; a change found after all was one of those.
      if (failed && stored != before) {
        EXPECT_THAT(log, HasSubstr("WexIdErrMayBeStoredNoMoreChanges"));
      } else if (failed) {
        EXPECT_THAT(log, testing::AnyOf(HasSubstr("WexIdErrNoMoreChanges"),
                                        HasSubstr("WexIdErrMayBeStoredNoMoreChanges")));
      } else {
        EXPECT_THAT(log, testing::Not(HasSubstr("NoMoreChanges")));
        EXPECT_THAT(log, testing::Not(HasSubstr("ChangeNotStored")));
      }
      ASSERT_TRUE(TykTimeDB.OpenDB(TheDir.Base().c_str(), status));
      EXPECT_EQ(stored, StoredSheet()) << "the writable open found what the read-only one did";
      TykTimeDB.Close();
      if (!failed)
        after = stored;
      else if (stored != before)
        changed.push_back(stored);
      // A failed change that reached the disk after all (its commit point
      // passed, a later write failed) is read as stored: the cells show it.
      if (failed && stored == before) {
        EXPECT_EQ(shownBefore, shownAfter) << "the sheet shows a change that is not stored";
      }
    }
    EXPECT_FALSE(failed) << change.name << " was stored once no call failed";
    EXPECT_NE(before, after) << change.name;
    for (const std::string& stored : changed)
      EXPECT_EQ(after, stored) << change.name << ": a failed change found stored is all of it";
  }
  delete WexToolMgr;
  WexToolMgr = nullptr;
}

// Every refusal of the week windows is made before the first change: a
// refused text, project, week id or deletion leaves the database as it was,
// in memory and on the disk.
TEST_F(TykWeekWrappersTest, ARefusedChangeLeavesNothingHalfDone)
{
  TykWrpWeekWexHandle sheet;
  TykWrpLibWeekWexHandle list = Make<TykWrpLibWeekWexHandle>("TykWrpLibWeek");
  list->AttachOwnModel();
  TykWrpTimeRecWexHandle monday;
  TykWrpWeekProjectWexHandle closedHours = Make<TykWrpWeekProjectWexHandle>("TykWrpWeekProject");
  {
    TykTestTransaction transaction;
    Book(TheProject, "990322", 0, "8");
    TykMdlProjectOrkHandle closed = NewProject("Closed");
    Admit(closed, TheOwner);
    Book(closed, "990329", 0, "4");
    closed->SetClosedFlag(true);
    TykMdlWeekOrkHandle week = Week("99-12");
    TykMdlWeekProjectOrkHandle closedRow;
    Week("99-13")->FindWeekProject(closed, closedRow, true);
    closedHours->SetModel(closedRow);
    sheet = Sheet(week);
    TykMdlWeekProjectOrkHandle weekProject;
    ASSERT_TRUE(week->FindWeekProject(TheProject, weekProject, false));
    TykWrpWeekProjectWexHandle row = Make<TykWrpWeekProjectWexHandle>("TykWrpWeekProject");
    row->SetModel(weekProject);
    monday = Cell(row, "mon");
  }
  struct Case {
    WexWrpWexHandle wrapper;
    const char* callback;
    const char* value;
    const char* selection;
    // The status handed back, where the callback hands back one.
    const char* status;
  } cases[] = {{sheet, "TykAddProject", "NOPE", nullptr, "WexIdErrUserError/"},
               {sheet, "TykAddProject", "P1", nullptr, "TykIdErrProjectIncluded/"},
               {sheet, "TykAddProject", "Closed", nullptr, "WexIdErrUserError/"},
               {sheet, "TykDefineNextWeek", nullptr, nullptr, ""},
               {monday, "TykSetHours", "abc", nullptr, ""},
               {monday, "TykSetHours", "25", nullptr, ""},
               {list, "TykCreateWeek", "99-54", nullptr, "WexIdErrUserError/"},
               {list, "TykCreateWeek", "99-12", nullptr, "TykIdErrWeekExists/"},
               {list, "TykDeleteWeek", nullptr, "99-12", "TykIdErrCannotDeleteWeek/"},
               {closedHours, "TykDeleteWP", nullptr, nullptr, "WexIdErrUserError/3/"}};
  std::string before = StoredSheet();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.callback) + " " + (c.value ? c.value : "") + (c.selection ? c.selection : ""));
    TykTestTransaction transaction;
    if (c.selection) {
      WexCBArgs select;
      Call(list, "WexSetLibSelection", select, c.selection);
    }
    WexCBArgs args;
    LogOf([&] { Call(c.wrapper, c.callback, args, c.value); });
    EXPECT_EQ(c.status, StatusOf(args, "").substr(0, std::string(c.status).size()));
    EXPECT_EQ(before, StoredSheet());
  }
  EXPECT_EQ("13, 1999", Week(sheet)) << "the next week had projects and is shown as it is";
  Reopen();
  EXPECT_EQ(before, StoredSheet());
}

// A sheet left open on one person's week after the list switched to
// another writes into the week's owner's weeks only.
TEST_F(TykWeekWrappersTest, CellsAndNextWeeksActForTheOwnerOfTheWeekShown)
{
  TykWrpWeekWexHandle sheet;
  TykWrpWeekProjectWexHandle row;
  {
    TykTestTransaction transaction;
    TykMdlWeekOrkHandle week = Week("99-12");
    sheet = Sheet(week);
    WexCBArgs add;
    Call(sheet, "TykAddProject", add, "P1");
    TykMdlWeekProjectOrkHandle weekProject;
    ASSERT_TRUE(week->FindWeekProject(TheProject, weekProject, false));
    row = Make<TykWrpWeekProjectWexHandle>("TykWrpWeekProject");
    row->SetModel(weekProject);
    TykMdlPersonOrkHandle bob = NewPerson("bob");
    Admit(TheProject, bob);
  }
  TykSetCurrentUser("bob");
  TykTestTransaction transaction;
  TykWrpTimeRecWexHandle monday = Cell(row, "mon");
  Text(monday, "TykSetHours", {}, "8");
  WexCBArgs define;
  Call(sheet, "TykDefineNextWeek", define);
  EXPECT_EQ(0, Weeks()) << "bob got no week";
  TykSetCurrentUser(TheLogin);
  EXPECT_EQ(2, Weeks());
  EXPECT_EQ("8.0", Text(monday, "TykHours"));
  EXPECT_EQ("13, 1999", Text(sheet, "TykWeekId"));
}

// Only the seven plain day keys reach the week's comments; another key is
// logged and answered with nothing.
TEST_F(TykWeekWrappersTest, DayCommentsTakeOnlyPlainDayKeys)
{
  TykTestTransaction transaction;
  TykMdlWeekOrkHandle week = Week("99-11");
  TykWrpWeekWexHandle sheet = Sheet(week);
  TykWrpDayCommentWexHandle note = Make<TykWrpDayCommentWexHandle>("TykWrpDayComment");
  note->SetModel(week);
  note->SetDay(3);
  Text(note, "TykSetDayComment", {}, "met X");
  EXPECT_EQ("met X", Text(sheet, "TykWeekDayComment", {"wed"}));
  note->SetDay(7);
  EXPECT_EQ("Sunday 21 March 1999", Text(note, "TykDayId"));
  for (const char* key : {"Owed", "Pmon", "xyz", ""}) {
    std::string log = LogOf([&] {
      EXPECT_EQ("", Text(sheet, "TykWeekDayComment", {key}));
      Text(sheet, "TykSetWeekDayComment", {key}, "lost");
      Text(sheet, "TykEditDayComment", {"TykDayCommentTool", key});
    });
    EXPECT_THAT(log, HasSubstr("is not a day of the week")) << key;
  }
  note->SetDay(17);
  EXPECT_THAT(LogOf([&] { EXPECT_EQ("", Text(note, "TykDayComment")); }), HasSubstr("17 is not a day"));
}

TEST_F(TykWeekWrappersTest, TheListCreatesWeeksFromTheirIds)
{
  TykWrpLibWeekWexHandle list = Make<TykWrpLibWeekWexHandle>("TykWrpLibWeek");
  list->AttachOwnModel();
  TykTestTransaction transaction;
  struct Case {
    const char* id;
    const char* status;
  } cases[] = {{"99-12", ""},
               {" 99 - 13", ""},
               {"99/14", ""},
               {"99-12", "TykIdErrWeekExists/3/99-12"},
               {"99-5", "WexIdErrUserError/3/99-5 names no week"},
               {"1999-12", "WexIdErrUserError/3/1999-12 names no week"},
               {"", "WexIdErrUserError/3/ names no week"},
               {"99-54", "WexIdErrUserError/3/99-54 names no week"},
               {"70-01", "WexIdErrUserError/3/70-01 names no week"}};
  for (const Case& c : cases) {
    WexCBArgs args;
    Call(list, "TykCreateWeek", args, c.id);
    std::string parameter = std::string(c.status).rfind("WexIdErrUserError", 0) == 0 ? "Message" : "WeekId";
    EXPECT_EQ(c.status, StatusOf(args, parameter.c_str()).substr(0, std::string(c.status).size())) << c.id;
  }
  EXPECT_EQ(3, Weeks());
}

// The list shows the weeks in the order of time, across the turn of a
// century of their two-digit years, whatever order they were made in.
TEST_F(TykWeekWrappersTest, TheListShowsTheWeeksInTheOrderOfTime)
{
  TykWrpLibWeekWexHandle list = Make<TykWrpLibWeekWexHandle>("TykWrpLibWeek");
  list->AttachOwnModel();
  TykTestTransaction transaction;
  for (const char* id : {"00-02", "99-52", "26-51", "00-01", "99-01"}) {
    WexCBArgs args;
    Call(list, "TykCreateWeek", args, id);
  }
  WexCBArgs args;
  Call(list, "WexLibItemList", args);
  OrkDStringOrkTmpArray ids;
  args.GetValueList(ids);
  std::vector<std::string> shown;
  for (int i = 0; i < ids.Size(); i++)
    shown.push_back(static_cast<const char*>(ids[i]));
  EXPECT_EQ((std::vector<std::string>{"99-01", "99-52", "00-01", "00-02", "26-51"}), shown);
}

// Only one's own login, or an administrator, may become the current user.
TEST_F(TykWeekWrappersTest, SwitchingTheUserIsAnAdministratorsRight)
{
  TykWrpLibWeekWexHandle list = Make<TykWrpLibWeekWexHandle>("TykWrpLibWeek");
  {
    TykTestTransaction transaction;
    NewPerson("bob");
  }
  WexCBArgs refused;
  Call(list, "TykChangeUser", refused, "bob");
  EXPECT_EQ("TykIdErrChangeUserRefused/3/bob", StatusOf(refused, "UserId"));
  EXPECT_EQ(std::string(TheLogin), Text(list, "TykUserId"));
  WexCBArgs own;
  Call(list, "TykChangeUser", own, TheLogin);
  EXPECT_EQ("", StatusOf(own, "UserId"));
}

// The time-off project is one that exists, without blanks around it; an
// unknown id is refused and the setting stays; an empty text clears it.
TEST_F(TykWeekWrappersTest, TheSetupTakesOnlyAProjectThatExists)
{
  WexWrpWexHandle setup = Make<WexWrpWexHandle>("TykWrpSetup");
  setup->AttachOwnModel();
  EXPECT_EQ("", Text(setup, "TykTimeOffProject"));
  struct Case {
    const char* typed;
    const char* status;
    const char* stored;
  } cases[] = {
      {" P1 ", "", "P1"}, {"NOPE", "WexIdErrUserError/3/Project NOPE not found.", "P1"}, {"", "", ""}, {"P1", "", "P1"}};
  for (const Case& c : cases) {
    WexCBArgs args;
    Call(setup, "TykSetTimeOffProject", args, c.typed);
    EXPECT_EQ(c.status, StatusOf(args, "Message")) << c.typed;
    EXPECT_EQ(c.stored, Text(setup, "TykTimeOffProject")) << c.typed;
  }
  Reopen();
  WexWrpWexHandle again = Make<WexWrpWexHandle>("TykWrpSetup");
  again->AttachOwnModel();
  EXPECT_EQ("P1", Text(again, "TykTimeOffProject"));
}

// The add-project dialog lists what "TykAddProject" takes: projects open
// to the owner and not yet in the week; an id is taken without blanks.
TEST_F(TykWeekWrappersTest, TheSheetOffersTheProjectsItTakes)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle second = NewProject("P2");
  Admit(second, TheOwner);
  TykMdlProjectOrkHandle third = NewProject("P3");
  Admit(third, TheOwner, true);
  NewProject("P4");
  TykMdlWeekOrkHandle week = Week("99-12");
  TykWrpWeekWexHandle sheet = Sheet(week);
  auto offered = [&sheet]() {
    WexCBArgs args;
    Call(sheet, "TykAddableProjects", args);
    OrkDStringOrkTmpArray ids;
    args.GetValueList(ids);
    std::string list;
    for (int i = 0; i < ids.Size(); i++)
      list += std::string(ids[i]) + " ";
    return list;
  };
  EXPECT_EQ("P1 P2 ", offered());
  WexCBArgs add;
  Call(sheet, "TykAddProject", add, " P2 ");
  EXPECT_EQ("", StatusOf(add, "ProjectId"));
  EXPECT_EQ("P1 ", offered());
}

// "New week" offers the weeks around today that are not defined yet.
TEST_F(TykWeekWrappersTest, TheListOffersTheWeeksNotYetDefined)
{
  TykWrpLibWeekWexHandle list = Make<TykWrpLibWeekWexHandle>("TykWrpLibWeek");
  list->AttachOwnModel();
  OrkDate today;
  today.SetNow();
  OrkDString thisWeek;
  TykMdlWeek::WeekKey(today, thisWeek);
  auto offered = [&list]() {
    WexCBArgs args;
    Call(list, "TykOfferedWeeks", args);
    OrkDStringOrkTmpArray ids;
    args.GetValueList(ids);
    std::vector<std::string> all;
    for (int i = 0; i < ids.Size(); i++)
      all.push_back(static_cast<const char*>(ids[i]));
    return all;
  };
  std::vector<std::string> before = offered();
  EXPECT_EQ(13u, before.size());
  EXPECT_EQ(std::string(thisWeek), before[4]);
  WexCBArgs create;
  Call(list, "TykCreateWeek", create, thisWeek);
  std::vector<std::string> after = offered();
  EXPECT_EQ(12u, after.size());
  EXPECT_EQ(before[5], after[4]) << "the week defined is no longer offered";
}

// The sheet hears its owner's week library once however often it walks
// through the weeks, and moves that registration with the owner.
TEST_F(TykWeekWrappersTest, TheSheetHearsItsOwnersWeeksOnce)
{
  WexToolMgr = new WexToolManager;
  {
    TykTestTransaction transaction;
    TykMdlWeekOrkHandle first = Week("99-12");
    TykMdlWeekOrkHandle second = Week("99-13");
    TykMdlPersonOrkHandle bob = NewPerson("bob");
    TykSetCurrentUser("bob");
    TykMdlWeekOrkHandle bobs = Week("99-12");
    TykSetCurrentUser(TheLogin);
    TykWrpWeekWexHandle sheet = Sheet(first);
    for (int i = 0; i < 3; i++) {
      WexCBArgs next, previous;
      Call(sheet, "TykGetNextWeek", next);
      Call(sheet, "TykGetPreviousWeek", previous);
    }
    WexHandle wrapper = sheet;
    OrkHandle owner = TheOwner, other = bob;
    int registered = WexToolMgr->FindMdlWrpDependency(wrapper, owner);
    EXPECT_GE(registered, 0);
    sheet->SetModel(second);
    EXPECT_EQ(registered, WexToolMgr->FindMdlWrpDependency(wrapper, owner));
    sheet->SetModel(bobs);
    EXPECT_EQ(-1, WexToolMgr->FindMdlWrpDependency(wrapper, owner));
    EXPECT_GE(WexToolMgr->FindMdlWrpDependency(wrapper, other), 0);
    sheet->SetModel(OrkHandle());
    EXPECT_EQ(-1, WexToolMgr->FindMdlWrpDependency(wrapper, other));
  }
  delete WexToolMgr;
  WexToolMgr = nullptr;
}

// A member of the administrators group of the setup data may work on any
// person's weeks; the group is read when the switch is asked for.
TEST_F(TykWeekWrappersTest, AnAdministratorMaySwitchToAnyone)
{
  OrkDString error;
  ASSERT_TRUE(OpenSetupDatabase(TheDir.File("setup").c_str(), error, true, true));
  WexSetupMgr = new WexSetupManager;
  ASSERT_TRUE(WexSetupMgr->Initialize());
  std::string source = TheDir.File("groups.td");
  std::ofstream(source) << "% Group: " << TykAdministratorsGroup << " { UserId = \"" << TheLogin
                        << "\"; }\n";
  {
    OrkTransaction transaction(WexGetSetupDatabase());
    testing::internal::CaptureStdout();
    EXPECT_TRUE(WexSetupMgr->LoadSource(source.c_str()));
    testing::internal::GetCapturedStdout();
    transaction.Commit();
  }
  {
    TykTestTransaction transaction;
    NewPerson("bob");
  }
  TykWrpLibWeekWexHandle list = Make<TykWrpLibWeekWexHandle>("TykWrpLibWeek");
  WexCBArgs allowed;
  Call(list, "TykChangeUser", allowed, "bob");
  EXPECT_EQ("", StatusOf(allowed, "UserId"));
  EXPECT_EQ("bob", Text(list, "TykUserId"));
  // A login that is no person is refused with a message, not with a list
  // bound to nothing.
  WexCBArgs nobody;
  std::string log = LogOf([&] { Call(list, "TykChangeUser", nobody, "nobody"); });
  EXPECT_EQ("TykIdErrWeeksOfNoPerson/3/nobody", StatusOf(nobody, "UserId"));
  EXPECT_EQ("bob", Text(list, "TykUserId"));
  EXPECT_EQ("", log);
  for (WexHandle& made : TheMade)
    made.Delete();
  TheMade.clear();
  while (!DeletePendingObjects()) {
  }
  delete WexSetupMgr;
  WexSetupMgr = nullptr;
  WexSetupDB.Close();
  WexSetSetupDatabase(nullptr);
}
