// The week windows of the real program, driven as a user drives them: the
// week list opens a week, projects are added, hours typed into cells, a
// commented cell tabbed through, a day note written and the next week
// defined; afterwards the command mode and the time database show exactly
// what was typed and nothing else.
#include "ZemtraGui.h"

#include "OrkDatabase.h"
#include "OrkDate.h"
#include "OrkStatus.h"
#include "OrkUtil.h"
#include "TykMdlWeek.h"
#include "TykUtil.h"

#include <cstring>
#include <functional>
#include <optional>
#include <regex>
#include <set>
#include <vector>

#include <sys/stat.h>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {
OrkDString Login()
{
  OrkDString login;
  OrkUtilUserName(login);
  return login;
}

// Places in the week sheet: the cells of row r (0, 1, 2 from the top) and
// kind k (0 normal, 1 overtime, 2 paid) on day d (0 Monday), and buttons.
int CellX(int aDay) { return 225 + aDay * 58; }
int CellY(int aRow, int aKind) { return 123 + aRow * 96 + aKind * 30; }

// The week's time records of the dump, one text per record: project, date,
// type, tenths and comment.
std::multiset<std::string> DumpedRecords(const std::string& aDump)
{
  std::multiset<std::string> records;
  std::istringstream lines(aDump);
  std::string line, project, record;
  std::regex projectLine("%TykMdlProject : \"(\\w+)\""), field("(\\w+) = \"?([^\";]*)\"?;");
  bool inRecord = false;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_search(line, m, projectLine)) {
      project = m[1];
    } else if (line.find("%TykMdlTimeRec") != std::string::npos) {
      inRecord = true;
      record = project;
    } else if (inRecord && line.find('}') != std::string::npos) {
      records.insert(record);
      inRecord = false;
    } else if (inRecord && std::regex_search(line, m, field) && m[1] != "TheUser") {
      record += " " + m[2].str();
    }
  }
  return records;
}

// Runs the check on the login's weeks, read from the time database itself.
using WeekOf = const std::function<TykMdlWeekOrkHandle(const char*)>&;
void InWeeks(const ZemtraDataDir& aDir, const OrkDString& aLogin, const std::function<void(WeekOf)>& aCheck)
{
  OrkStatus status;
  ASSERT_TRUE(TykTimeDB.OpenDB(aDir.File("tramvok").c_str(), status));
  TykSetCurrentUser(aLogin);
  TykTimeDB.StartTransaction();
  aCheck([](const char* aId) {
    OrkDate monday;
    TykMdlWeekOrkHandle week;
    EXPECT_TRUE(TykWeekIdToDate(aId, monday) && TykMdlWeek::FindWeek(monday, week, false)) << aId;
    return week;
  });
  TykTimeDB.CommitTransaction();
  TykTimeDB.Close();
  TykSetCurrentUser("");
}

std::string DayNote(TykMdlWeekOrkHandle aWeek, int aDay)
{
  OrkDString note;
  if (!aWeek.IsNull())
    aWeek->DayComment(aDay, note);
  return std::string(note);
}

// The sheet of the first week, opened from the week list and drawn.
std::string OpenSheet(ZemtraGuiRun& aRun)
{
  std::string sheet = ZemtraOpenFirstWeek(aRun);
  ZemtraWaitIdle();
  return sheet;
}

void Type(const std::string& aWindow, int aX, int aY, const std::string& aText)
{
  ZemtraClickIn(aWindow, aX, aY);
  if (!aText.empty()) {
    EXPECT_EQ(0, system(("xdotool type --delay 40 '" + aText + "'").c_str()));
  }
  EXPECT_EQ(0, system("xdotool key Tab"));
  ZemtraWaitIdle();
}
// Return answers the error dialog, which then goes.
bool AnsweredByReturn(const ZemtraGuiRun& aRun, const std::string& aError)
{
  return system(("xdotool windowfocus --sync " + aError + " key Return").c_str()) == 0 && aRun.WaitUntilGone("Error");
}

// A time record of the user in a dump: date, type, tenths and more fields.
std::string Record(const char* aLogin, const char* aDate, const char* aType, int aTenths, const char* aMore = "")
{
  return std::string(" %TykMdlTimeRec { TheDate = \"") + aDate + "\"; TheType = \"" + aType +
         "\"; TheHours = " + std::to_string(aTenths) + "; TheUser = \"" + aLogin + "\";" + aMore + " }";
}

// The projects P1, P2, ... with the descriptions "<name> project", open to
// the user, and the records on P1 (on every project when asked), loaded by
// the command mode.
void PrepareProjects(const ZemtraDataDir& aDir, const std::vector<std::string>& aNames,
                     const std::vector<std::string>& aRecords, bool aOnEvery = false)
{
  const OrkDString login = Login();
  std::string dump = "%TramvokDump {\n %Projects {\n", commands;
  for (size_t p = 1; p <= aNames.size(); p++) {
    std::string id = "P" + std::to_string(p);
    dump += "  %TykMdlProject : \"" + id + "\" { %Resources { %TykMdlResource { ResourceId = \"" +
            std::string(login) + "\"; } }\n   %TimRecs {";
    for (const std::string& record : p == 1 || aOnEvery ? aRecords : std::vector<std::string>())
      dump += record;
    dump += " } }\n";
    commands += "rp " + id + " \"" + aNames[p - 1] + " project\"\n";
  }
  std::ofstream(aDir.File("fixture.dmp")) << dump << " }\n}\n";
  ZemtraResult prepared = aDir.Run("-cmd", commands + "load fixture.dmp\n");
  ASSERT_THAT(prepared.out, HasSubstr(std::to_string(aRecords.size()) + " time records loaded."))
    << prepared.out << prepared.err;
}
} // namespace

TEST(ZemtraGui, TheWeekSheetKeepsExactlyWhatWasTyped)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  const OrkDString login = Login();
  // Three projects open to the user, one commented record on the first.
  ASSERT_NO_FATAL_FAILURE(PrepareProjects(dir, {"First", "Second", "Third"},
                                          {Record(login, "261215", "n", 75, " TheComment = \"met X\";")}));

  ZemtraGuiRun run(dir, "-lf run.log");
  std::string list = ZemtraOpenWeekList(run);
  ASSERT_NE("", list) << run.Out() << run.Err();
  std::string sheet = ZemtraDoubleClickOpens(run, list, 40, 80, "Zemtra week");
  ASSERT_NE("", sheet) << run.Out() << run.Err();

  for (const char* project : {"P2", "P3"}) {
    ZemtraClickIn(sheet, 407, 57);
    std::string add = run.WaitForWindow("Add project");
    ASSERT_NE("", add);
    ZemtraClickIn(add, 90, 228);
    EXPECT_EQ(0, system((std::string("xdotool key End BackSpace BackSpace BackSpace type ") + project).c_str()));
    ZemtraClickIn(add, 45, 288);
    ZemtraClickIn(add, 135, 288);
  }
  Type(sheet, CellX(0), CellY(1, 0), "8");
  Type(sheet, CellX(2), CellY(1, 1), "2.5");
  Type(sheet, CellX(3), CellY(2, 0), "4");
  Type(sheet, CellX(3), CellY(2, 1), "1");
  Type(sheet, CellX(1), CellY(0, 0), "");
  ZemtraWaitIdle();
  ZemtraScreenshot(sheet, "week-sheet");

  // Button 3 on a cell with hours opens its record.
  EXPECT_EQ(0, system(("xdotool mousemove --sync --window " + sheet + " " + std::to_string(CellX(0)) + " " +
                       std::to_string(CellY(1, 0)) + " click 3").c_str()));
  std::string record = run.WaitForWindow("Zemtra time record");
  ASSERT_NE("", record) << run.Out() << run.Err();
  ZemtraWaitIdle();
  ZemtraScreenshot(record, "week-time-record");
  ZemtraClickIn(record, 310, 225);
  EXPECT_TRUE(run.WaitUntilGone("Zemtra time record")) << "the record's Close closes it";

  ZemtraClickIn(sheet, CellX(2), 520);
  std::string note = run.WaitForWindow("Zemtra day note");
  ASSERT_NE("", note) << run.Out() << run.Err();
  ZemtraClickIn(note, 180, 100);
  EXPECT_EQ(0, system("xdotool type --delay 40 'met the customer'"));
  ZemtraClickIn(note, 310, 195);
  EXPECT_TRUE(run.WaitUntilGone("Zemtra day note")) << "the note's Close closes it";

  ZemtraClickIn(sheet, 279, 57);
  ZemtraScreenshot(sheet, "week-sheet-next");
  // Without a window manager the sheet covers the list: raised, it draws
  // itself before its picture is taken.
  ZemtraRaisedScreenshot(list, "week-list");
  run.Signal(SIGINT);
  ASSERT_EQ(0, run.WaitForExit());
  std::string log = dir.Read("run.log") + run.Out();
  EXPECT_THAT(log, Not(HasSubstr("ERROR")));
  EXPECT_THAT(run.Err(), Not(HasSubstr("Sanitizer")));
  EXPECT_THAT(run.Err(), Not(HasSubstr("runtime error")));

  ZemtraResult weeks = dir.Run("-cmd", "lw\nlwt 26-51\nlwt 26-52\ndump after.dmp\n");
  ASSERT_EQ(0, weeks.exitStatus) << weeks.err;
  EXPECT_THAT(weeks.out, HasSubstr("tyk> 26-51\n26-52\ntyk> "));
  std::string week51 = weeks.out.substr(weeks.out.find("week 51"));
  EXPECT_THAT(week51, HasSubstr("P1              First project                          7.5  "));
  EXPECT_THAT(week51, HasSubstr("Sum normal time                                  8.0   7.5         4.0"));
  EXPECT_THAT(week51, HasSubstr("Sum overtime                                                 2.5   1.0"));
  std::string week52 = weeks.out.substr(weeks.out.find("week 52"));
  EXPECT_THAT(week52, Not(HasSubstr("First project"))) << "the next week has rows without hours";
  EXPECT_THAT(DumpedRecords(dir.Read("after.dmp")),
              ElementsAre("P1 261215 n 75 met X", "P2 261214 n 80", "P2 261216 o 25", "P3 261217 n 40",
                          "P3 261217 o 10"));

  // The note and the copied rows, read from the time database itself.
  InWeeks(dir, login, [](WeekOf aWeek) {
    EXPECT_EQ("met the customer", DayNote(aWeek("26-51"), 3));
    EXPECT_EQ("", DayNote(aWeek("26-51"), 4));
    EXPECT_FALSE(aWeek("26-52")->CanDelete()) << "the rows were copied";
  });
}

// A refused text in a cell is said in the error dialog and the cell shows
// the stored hours again, stored or empty; an emptied filled cell removes
// its hours. What the cells show is read back from the window.
TEST(ZemtraGui, ARefusedCellSaysWhyAndShowsTheStoredHours)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  const OrkDString login = Login();
  // 5.0 hours of normal time on Monday, 2.0 of overtime on Tuesday.
  ASSERT_NO_FATAL_FAILURE(
    PrepareProjects(dir, {"First"}, {Record(login, "261214", "n", 50), Record(login, "261215", "o", 20)}));

  ZemtraGuiRun run(dir, "-lf run.log");
  std::string sheet = OpenSheet(run);
  ASSERT_NE("", sheet) << run.Out() << run.Err();
  // A value that comes to zero tenths in an empty cell stores nothing and
  // is told as rt tells it.
  const struct {
    int day, kind;
    const char* typed;
    const char* shown;
    const char* says;
  } cases[] = {{0, 0, "abc", "5.0", "Illegal hours: abc"},
               {0, 0, "-3", "5.0", "Illegal hours: -3"},
               {0, 0, "25", "5.0", "Illegal hours: 25"},
               {2, 0, "25", "", "Illegal hours: 25"},
               {2, 0, "0.05", "", "Zero hours: nothing registered."}};
  for (const auto& c : cases) {
    ZemtraClickIn(sheet, CellX(c.day), CellY(0, c.kind));
    EXPECT_EQ(0, system(("xdotool key End shift+Home type --delay 40 -- '" + std::string(c.typed) + "'").c_str()));
    EXPECT_EQ(0, system("xdotool key Tab"));
    std::string error = run.WaitForWindow("Error", 10);
    ASSERT_NE("", error) << c.typed << " is refused with a message";
    ZemtraWaitIdle();
    ZemtraScreenshot("root", std::string("week-cell-refused-") + c.typed);
    EXPECT_TRUE(ZemtraShowsText(dir, error, c.says)) << c.typed;
    EXPECT_TRUE(AnsweredByReturn(run, error)) << c.typed;
    EXPECT_EQ(c.shown, ZemtraFieldText(sheet, CellX(c.day), CellY(0, c.kind))) << c.typed;
  }
  ZemtraClickIn(sheet, CellX(0), CellY(0, 0));
  EXPECT_EQ(0, system("xdotool key End shift+Home BackSpace Tab"));
  EXPECT_EQ("", run.WaitForWindow("Error", 2)) << "an emptied cell is taken";
  EXPECT_EQ("", ZemtraFieldText(sheet, CellX(0), CellY(0, 0)));
  EXPECT_EQ("2.0", ZemtraFieldText(sheet, CellX(1), CellY(0, 1)));
  run.Signal(SIGINT);
  ASSERT_EQ(0, run.WaitForExit());
  EXPECT_THAT(dir.Read("run.log") + run.Out(), Not(HasSubstr("ERROR")));

  // The dialogs said what the command mode says.
  ZemtraResult after =
    dir.Run("-cmd", "lwt 26-51\ndump after.dmp\nrt 261214 P1 abc n\nrt 261214 P1 -3 n\nrt 261214 P1 25 n\n");
  EXPECT_THAT(DumpedRecords(dir.Read("after.dmp")), ElementsAre("P1 261215 o 20")) << "the emptied hours went";
  EXPECT_THAT(after.out, Not(HasSubstr("5.0")));
  EXPECT_THAT(after.out, HasSubstr("Illegal hours: abc\n"));
  EXPECT_THAT(after.out, HasSubstr("Illegal hours: -3\n"));
  EXPECT_THAT(after.out, HasSubstr("Illegal hours: 25\n"));
}

namespace {
// Replaces the text of the field at the place and stays in the field.
void TypeAndStay(const std::string& aWindow, int aX, int aY, const std::string& aText)
{
  ZemtraClickIn(aWindow, aX, aY);
  EXPECT_EQ(0, system(("xdotool key End shift+Home type --delay 40 '" + aText + "'").c_str()));
  ZemtraWaitIdle();
}

// The window manager's close request for the window, which then goes.
void CloseAsTheWindowManager(const ZemtraGuiRun& aRun, const std::string& aWindow, const std::string& aName)
{
  ASSERT_EQ(0, system(("'" ZEMTRA_WM_CLOSE "' " + aWindow).c_str()));
  EXPECT_TRUE(aRun.WaitUntilGone(aName)) << aName;
}

// The week sheet of the list's first week, opened again from the list.
std::string OpenFromList(const ZemtraGuiRun& aRun)
{
  std::string list = aRun.FindWindow("Zemtra weeks");
  EXPECT_NE("", list);
  std::string sheet = ZemtraDoubleClickOpens(aRun, list, 40, 80, "Zemtra week");
  ZemtraWaitIdle();
  return sheet;
}

void ExpectCleanLog(const ZemtraDataDir& aDir, const ZemtraGuiRun& aRun, const std::string& aLog)
{
  EXPECT_THAT(aDir.Read(aLog) + aRun.Out(), Not(HasSubstr("ERROR")));
  EXPECT_THAT(aRun.Err(), Not(HasSubstr("Sanitizer")));
  EXPECT_THAT(aRun.Err(), Not(HasSubstr("runtime error")));
}

// The end by an interrupt, after which the log holds no error.
void Interrupt(const ZemtraDataDir& aDir, ZemtraGuiRun& aRun)
{
  aRun.Signal(SIGINT);
  EXPECT_EQ(0, aRun.WaitForExit());
  ExpectCleanLog(aDir, aRun, "run.log");
}

// The dump the command mode writes once the run ended holds what the dump
// before the run held.
void ExpectDumpAsBefore(const ZemtraDataDir& aDir)
{
  ZemtraResult after = aDir.Run("-cmd", "dump after.dmp\n");
  EXPECT_EQ(0, after.exitStatus) << after.err;
  EXPECT_EQ(ZemtraDumpBody(aDir.File("before.dmp")), ZemtraDumpBody(aDir.File("after.dmp")));
}

// The time records of the dump the command mode writes once the run ended.
std::multiset<std::string> DumpedAfter(const ZemtraDataDir& aDir)
{
  ZemtraResult after = aDir.Run("-cmd", "dump after.dmp\n");
  EXPECT_EQ(0, after.exitStatus) << after.err;
  return DumpedRecords(aDir.Read("after.dmp"));
}
} // namespace

// A value typed is kept however the window is left: a cell and a day note
// closed by the window manager, a cell still being edited when the program
// is interrupted, and a cell given with Return (the program is then killed,
// so that nothing but the Return can have stored it).
TEST(ZemtraGui, TypedValuesAreKeptHoweverTheWindowIsLeft)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(PrepareProjects(dir, {"First"}, {Record(login, "261214", "n", 75)}));
  {
    ZemtraGuiRun run(dir, "-lf run.log");
    std::string sheet = ZemtraOpenFirstWeek(run);
    ASSERT_NE("", sheet) << run.Out() << run.Err();
    TypeAndStay(sheet, CellX(5), CellY(0, 0), "1.5");
    CloseAsTheWindowManager(run, sheet, "Zemtra week");
    sheet = OpenFromList(run);
    ASSERT_NE("", sheet) << run.Out() << run.Err();
    EXPECT_EQ("1.5", ZemtraFieldText(sheet, CellX(5), CellY(0, 0))) << "the closed sheet stored Saturday";

    ZemtraClickIn(sheet, CellX(2), 520);
    std::string note = run.WaitForWindow("Zemtra day note");
    ASSERT_NE("", note) << run.Out() << run.Err();
    ZemtraClickIn(note, 180, 100);
    EXPECT_EQ(0, system("xdotool type --delay 40 'met the customer'"));
    CloseAsTheWindowManager(run, note, "Zemtra day note");

    TypeAndStay(sheet, CellX(4), CellY(0, 1), "4");
    Interrupt(dir, run);
  }
  {
    ZemtraGuiRun run(dir, "-lf run2.log");
    std::string sheet = ZemtraOpenFirstWeek(run);
    ASSERT_NE("", sheet) << run.Out() << run.Err();
    TypeAndStay(sheet, CellX(6), CellY(0, 2), "2");
    EXPECT_EQ(0, system("xdotool key Return"));
    ZemtraWaitIdle();
    run.Signal(SIGKILL);
    run.WaitForExit();
  }
  ZemtraResult after = dir.Run("-cmd", "lwt 26-51\ndump after.dmp\n");
  ASSERT_EQ(0, after.exitStatus) << after.err;
  EXPECT_THAT(DumpedRecords(dir.Read("after.dmp")),
              ElementsAre("P1 261214 n 75", "P1 261218 o 40", "P1 261219 n 15", "P1 261220 p 20"));
  InWeeks(dir, login, [](WeekOf aWeek) { EXPECT_EQ("met the customer", DayNote(aWeek("26-51"), 3)); });
  EXPECT_THAT(after.out, HasSubstr("Sum normal time" + std::string(34, ' ') + "7.5" + std::string(27, ' ') + "1.5"));
}

namespace {
// The week 26-51 with hours on Monday for the login, for a day note, on a
// project named so.
void PrepareNoteWeek(const ZemtraDataDir& aDir, const OrkDString& aLogin, const std::string& aProject = "First")
{
  aDir.PrepareAll();
  ASSERT_NO_FATAL_FAILURE(PrepareProjects(aDir, {aProject}, {Record(aLogin, "261214", "n", 75)}));
}

// Opens Monday's day note of the sheet; its window, "" when none came.
std::string OpenDayNote(ZemtraGuiRun& aRun, const std::string& aSheet)
{
  ZemtraClickIn(aSheet, CellX(2), 520);
  return aRun.WaitForWindow("Zemtra day note");
}

} // namespace

// A day note typed in a UTF-8 or a C locale is kept in ISO-8859-1, the
// charset of the data and the pages, and the windows show stored text and
// text being typed in the glyphs of its characters, never a glyph per byte
// of UTF-8: a project's description in the sheet, the note as it is typed
// and when it is opened again. Where the windows show text is looked for in
// their pictures.
TEST(ZemtraGui, ANoteTypedInTheLocaleIsKeptInLatin1AndTextIsShownRight)
{
  ZEMTRA_NEEDS_DISPLAY();
  struct Case {
    const char* locale;
    const char* name;
  } cases[] = {{"C.UTF-8", "utf8"}, {"C", "c"}};
  const std::string greeting = "Gr\xfc\xdf" "e M\xfcller";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const std::string name = c.name;
    ZemtraDataDir dir;
    const OrkDString login = Login();
    // The project's name goes to the command mode as the ISO-8859-1 it is.
    setenv("LC_ALL", "C", 1);
    ASSERT_NO_FATAL_FAILURE(PrepareNoteWeek(dir, login, greeting));
    setenv("LC_ALL", c.locale, 1);
    {
      ZemtraGuiRun run(dir, "-lf run.log");
      std::string sheet = OpenSheet(run);
      ASSERT_NE("", sheet) << run.Out() << run.Err();
      ZemtraScreenshot(sheet, "week-sheet-latin1-" + name);
      EXPECT_TRUE(ZemtraShowsText(dir, sheet, greeting)) << "the project's description";
      std::string note = OpenDayNote(run, sheet);
      ASSERT_NE("", note) << run.Out() << run.Err();
      ZemtraClickIn(note, 180, 100);
      ZemtraTypeText("Gr\xc3\xbc\xc3\x9f" "e M\xc3\xbcller");
      // The cursor goes before the text, where it covers no letter.
      EXPECT_EQ(0, system("xdotool key Home"));
      ZemtraScreenshot(note, "week-day-note-typed-" + name);
      EXPECT_TRUE(ZemtraShowsText(dir, note, greeting)) << "the note as it is typed";
      ZemtraClickIn(note, 310, 195);
      ASSERT_TRUE(run.WaitUntilGone("Zemtra day note"));

      note = OpenDayNote(run, sheet);
      ASSERT_NE("", note) << run.Out() << run.Err();
      ZemtraScreenshot(note, "week-day-note-shown-" + name);
      EXPECT_TRUE(ZemtraShowsText(dir, note, greeting)) << "the stored note";
      // The selection is read in ISO-8859-1, whatever the locale.
      EXPECT_EQ(greeting, ZemtraFieldText(note, 60, 100));
      ZemtraClickIn(note, 310, 195);
      EXPECT_TRUE(run.WaitUntilGone("Zemtra day note"));
      Interrupt(dir, run);
    }
    unsetenv("LC_ALL");
    InWeeks(dir, login, [&](WeekOf aWeek) { EXPECT_EQ(greeting, DayNote(aWeek("26-51"), 3)); });
  }
}

// A tab typed into a day note, a field of lines where Tab writes a tab, is
// kept when the note is closed: the dump writes it as an escape and reads
// it back, so the rule of kept text takes it.
TEST(ZemtraGui, ATabInADayNoteIsKept)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(PrepareNoteWeek(dir, login));
  {
    ZemtraGuiRun run(dir, "-lf run.log");
    std::string sheet = OpenSheet(run);
    ASSERT_NE("", sheet) << run.Out() << run.Err();
    std::string note = OpenDayNote(run, sheet);
    ASSERT_NE("", note) << run.Out() << run.Err();
    ZemtraClickIn(note, 180, 100);
    EXPECT_EQ(0, system("xdotool type --delay 40 met && xdotool key Tab && xdotool type --delay 40 'the customer'"));
    ZemtraScreenshot(note, "week-day-note-tab");
    ZemtraClickIn(note, 310, 195);
    EXPECT_TRUE(run.WaitUntilGone("Zemtra day note"));
    EXPECT_EQ("", run.WaitForWindow("Error", 2)) << "the note is taken";
    Interrupt(dir, run);
  }
  InWeeks(dir, login, [](WeekOf aWeek) { EXPECT_EQ("met\tthe customer", DayNote(aWeek("26-51"), 3)); });
}

// In a UTF-8 locale a day note is shown back as it was typed, and a text
// holding a character ISO-8859-1 lacks is refused with a dialog that names
// it: the note keeps what it held.
TEST(ZemtraGui, ANoteInAUtf8LocaleIsShownBackAndATextBeyondLatin1IsRefused)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(PrepareNoteWeek(dir, login));
  setenv("LC_ALL", "C.UTF-8", 1);
  {
    ZemtraGuiRun run(dir, "-lf run.log");
    std::string sheet = ZemtraOpenFirstWeek(run);
    ASSERT_NE("", sheet) << run.Out() << run.Err();
    std::string note = OpenDayNote(run, sheet);
    ASSERT_NE("", note) << run.Out() << run.Err();
    ZemtraClickIn(note, 180, 100);
    ZemtraTypeText("Gr\xc3\xbc\xc3\x9f" "e");
    ZemtraClickIn(note, 310, 195);
    ASSERT_TRUE(run.WaitUntilGone("Zemtra day note"));

    note = OpenDayNote(run, sheet);
    ASSERT_NE("", note) << run.Out() << run.Err();
    // The selection is read in ISO-8859-1, whatever the locale.
    EXPECT_EQ("Gr\xfc\xdf" "e", ZemtraFieldText(note, 60, 100)) << "the note is shown as typed";
    ZemtraScreenshot(note, "week-day-note-utf8-shown");
    EXPECT_EQ(0, system("xdotool key End"));
    ZemtraTypeText(" 5\xe2\x82\xac");
    ZemtraScreenshot(note, "week-day-note-utf8-typed");
    ZemtraClickIn(note, 310, 195);
    std::string error = run.WaitForWindow("Error", 20);
    ASSERT_NE("", error) << run.Out() << run.Err();
    ZemtraScreenshot(error, "week-day-note-refused");
    EXPECT_TRUE(ZemtraShowsText(dir, error, "Text refused: U+20AC is not a character of ISO-8859-1"))
      << "the dialog names the character once";
    EXPECT_TRUE(AnsweredByReturn(run, error));
    EXPECT_EQ("Gr\xfc\xdf" "e", ZemtraFieldText(note, 60, 100)) << "the note keeps what it held";
    ZemtraScreenshot(note, "week-day-note-after-refusal");
    ZemtraClickIn(note, 310, 195);
    EXPECT_TRUE(run.WaitUntilGone("Zemtra day note"));
    run.Signal(SIGINT);
    ASSERT_EQ(0, run.WaitForExit());
  }
  unsetenv("LC_ALL");
  InWeeks(dir, login, [](WeekOf aWeek) { EXPECT_EQ("Gr\xfc\xdf" "e", DayNote(aWeek("26-51"), 3)); });
}

// The row's, the day's and the week's sums follow a cell that is emptied
// and one that is set to 0; what the sheet shows is looked for in its
// picture.
TEST(ZemtraGui, TheSumsFollowAnEmptiedOrZeroedCell)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(
    PrepareProjects(dir, {"First"}, {Record(login, "261214", "n", 75), Record(login, "261215", "n", 20)}));
  ZemtraGuiRun run(dir, "-lf run.log");
  std::string sheet = OpenSheet(run);
  ASSERT_NE("", sheet) << run.Out() << run.Err();
  EXPECT_TRUE(ZemtraShowsText(dir, sheet, "9.5")) << "the row's and the week's sums";

  ZemtraClickIn(sheet, CellX(0), CellY(0, 0));
  EXPECT_EQ(0, system("xdotool key End shift+Home BackSpace Tab"));
  ZemtraWaitIdle();
  ZemtraScreenshot(sheet, "week-sums-emptied");
  EXPECT_FALSE(ZemtraShowsText(dir, sheet, "9.5")) << "no sum keeps the emptied hours";
  EXPECT_FALSE(ZemtraShowsText(dir, sheet, "7.5")) << "Monday's sum follows the emptied cell";

  ZemtraClickIn(sheet, CellX(1), CellY(0, 0));
  EXPECT_EQ(0, system("xdotool key End shift+Home type 0"));
  EXPECT_EQ(0, system("xdotool key Tab"));
  ZemtraWaitIdle();
  ZemtraScreenshot(sheet, "week-sums-zeroed");
  EXPECT_FALSE(ZemtraShowsText(dir, sheet, "2.0")) << "no sum keeps the zeroed hours";
  Interrupt(dir, run);

  EXPECT_THAT(DumpedAfter(dir), ElementsAre());
}

// A commented cell shows its hours behind the mark "."; hours edited there
// are taken and the comment stays. The record's editor shows the hours
// without the mark.
TEST(ZemtraGui, ACommentedCellTakesEditedHours)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(
    PrepareProjects(dir, {"First"}, {Record(login, "261215", "n", 15, " TheComment = \"met X\";")}));
  ZemtraGuiRun run(dir, "-lf run.log");
  std::string sheet = OpenSheet(run);
  ASSERT_NE("", sheet) << run.Out() << run.Err();
  EXPECT_EQ(".1.5", ZemtraFieldText(sheet, CellX(1), CellY(0, 0)));
  ZemtraClickIn(sheet, CellX(1), CellY(0, 0));
  EXPECT_EQ(0, system("xdotool key End BackSpace BackSpace BackSpace type --delay 40 2.5"));
  EXPECT_EQ(0, system("xdotool key Tab"));
  EXPECT_EQ("", run.WaitForWindow("Error", 2)) << "the hours behind the mark are taken";
  EXPECT_EQ(".2.5", ZemtraFieldText(sheet, CellX(1), CellY(0, 0)));

  EXPECT_EQ(0, system(("xdotool mousemove --sync --window " + sheet + " " + std::to_string(CellX(1)) + " " +
                       std::to_string(CellY(0, 0)) + " click 3").c_str()));
  std::string record = run.WaitForWindow("Zemtra time record");
  ASSERT_NE("", record) << run.Out() << run.Err();
  ZemtraWaitIdle();
  ZemtraScreenshot(record, "week-time-record-commented");
  EXPECT_TRUE(ZemtraShowsText(dir, record, "2.5"));
  EXPECT_FALSE(ZemtraShowsText(dir, record, ".2.5")) << "the editor shows the hours without the mark";
  Interrupt(dir, run);

  ZemtraResult after = dir.Run("-cmd", "lwt 26-51\ndump after.dmp\n");
  ASSERT_EQ(0, after.exitStatus) << after.err;
  EXPECT_THAT(DumpedRecords(dir.Read("after.dmp")), ElementsAre("P1 261215 n 25 met X"));
  EXPECT_THAT(after.out, HasSubstr("Sum normal time" + std::string(40, ' ') + "2.5"));
}

// A comment stored in a cell's time record marks the cell at once, and a
// comment removed takes the mark away at once, the sheet staying open: on a
// record loaded with the sheet and on one made by hours typed into it. The
// sheet is read from its picture, which leaves the cells alone.
TEST(ZemtraGui, ACommentStoredOrRemovedShowsInItsCellAtOnce)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ASSERT_NO_FATAL_FAILURE(PrepareProjects(dir, {"First"}, {Record(Login(), "261215", "n", 15)}));
  ZemtraGuiRun run(dir, "-lf run.log");
  std::string sheet = OpenSheet(run);
  ASSERT_NE("", sheet) << run.Out() << run.Err();
  Type(sheet, CellX(3), CellY(0, 0), "2");
  const struct {
    int day;
    const char* keys;
    const char* shown;
    const char* gone;
  } cases[] = {{1, "type --delay 40 met-X", ".1.5", nullptr},
               {3, "type --delay 40 met-Y", ".2.0", nullptr},
               {1, "key --delay 40 BackSpace BackSpace BackSpace BackSpace BackSpace", "1.5", ".1.5"},
               {3, "key --delay 40 BackSpace BackSpace BackSpace BackSpace BackSpace", "2.0", ".2.0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(0, system(("xdotool mousemove --sync --window " + sheet + " " + std::to_string(CellX(c.day)) + " " +
                         std::to_string(CellY(0, 0)) + " click 3").c_str()));
    std::string record = run.WaitForWindow("Zemtra time record");
    ASSERT_NE("", record) << run.Out() << run.Err();
    ZemtraWaitIdle();
    ZemtraClickIn(record, 180, 160);
    EXPECT_EQ(0, system((std::string("xdotool key ctrl+End && xdotool ") + c.keys).c_str()));
    ZemtraClickIn(record, 310, 225);
    EXPECT_TRUE(run.WaitUntilGone("Zemtra time record"));
    EXPECT_TRUE(ZemtraSoonShowsText(dir, sheet, c.shown)) << "the cell shows the comment's mark as stored";
    if (c.gone) {
      EXPECT_FALSE(ZemtraShowsText(dir, sheet, c.gone));
    }
    ZemtraScreenshot(sheet, std::string("week-comment-mark-") + (c.gone ? "removed-" : "stored-") +
                              std::to_string(c.day));
    EXPECT_EQ(c.shown, ZemtraFieldText(sheet, CellX(c.day), CellY(0, 0)));
  }
  Interrupt(dir, run);
  EXPECT_THAT(DumpedAfter(dir), ElementsAre("P1 261215 n 15", "P1 261217 n 20"));
}

// A tab typed into a time record's comment, a field of lines where Tab
// writes a tab, is kept when the record's editor is closed.
TEST(ZemtraGui, ATabInACommentIsKept)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(
    PrepareProjects(dir, {"First"}, {Record(login, "261215", "n", 15, " TheComment = \"met X\";")}));
  {
    ZemtraGuiRun run(dir, "-lf run.log");
    std::string sheet = OpenSheet(run);
    ASSERT_NE("", sheet) << run.Out() << run.Err();
    EXPECT_EQ(0, system(("xdotool mousemove --sync --window " + sheet + " " + std::to_string(CellX(1)) + " " +
                         std::to_string(CellY(0, 0)) + " click 3").c_str()));
    std::string record = run.WaitForWindow("Zemtra time record");
    ASSERT_NE("", record) << run.Out() << run.Err();
    ZemtraClickIn(record, 180, 160);
    EXPECT_EQ(0, system("xdotool key ctrl+End Tab && xdotool type --delay 40 again"));
    ZemtraScreenshot(record, "week-time-record-tab");
    ZemtraClickIn(record, 310, 225);
    EXPECT_TRUE(run.WaitUntilGone("Zemtra time record"));
    Interrupt(dir, run);
  }
  ASSERT_EQ(0, dir.Run("-cmd", "dump after.dmp\n").exitStatus);
  EXPECT_THAT(dir.Read("after.dmp"), HasSubstr("TheComment = \"met X\\tagain\";"));
}

// An import while a week sheet is open refreshes the sheet with the
// imported hours, a new record and then the same again.
TEST(ZemtraGui, AnImportRefreshesAnOpenWeekSheet)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(PrepareProjects(dir, {"First"}, {Record(login, "261214", "n", 75)}));
  std::string file = dir.File("tuesday.zme");
  std::ofstream(file) << "%TramvokDump {\n %Projects {\n  %TykMdlProject : \"P1\" { %TimRecs {" +
                           Record(login, "261215", "n", 30) + " } }\n }\n}\n";
  ZemtraOpenAtStart(dir, {{"TykWrpImport", "TykImportTool"}});
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string importer = run.WaitForWindow("Zemtra import");
  ASSERT_NE("", importer) << run.Out() << run.Err();
  std::string sheet = ZemtraOpenFirstWeek(run);
  ASSERT_NE("", sheet) << run.Out() << run.Err();
  for (int time = 1; time <= 2; time++) {
    ASSERT_NO_FATAL_FAILURE(ZemtraImportFile(run, importer, file));
    auto imports = [&dir] {
      std::string log = dir.Read("run.log");
      size_t count = 0;
      for (size_t at = log.find("Import file:"); at != std::string::npos; at = log.find("Import file:", at + 1))
        count++;
      return count;
    };
    for (int i = 0; i < 100 && imports() < size_t(time); i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    ZemtraWaitIdle();
    ASSERT_NE("", run.FindWindow("Zemtra week")) << "the sheet stays after import " << time << run.Err();
    // The file box stays open for another file: the sheet is raised over it.
    EXPECT_EQ(0, system(("xdotool windowraise " + sheet).c_str()));
    ZemtraWaitIdle();
    EXPECT_EQ("3.0", ZemtraFieldText(sheet, CellX(1), CellY(0, 0))) << "import " << time;
  }
  ZemtraScreenshot("root", "week-sheet-after-import");
  Interrupt(dir, run);

  ZemtraResult after = dir.Run("-cmd", "lwt 26-51\ndump after.dmp\n");
  ASSERT_EQ(0, after.exitStatus) << after.err;
  EXPECT_THAT(DumpedRecords(dir.Read("after.dmp")), ElementsAre("P1 261214 n 75", "P1 261215 n 30"));
  EXPECT_THAT(after.out, HasSubstr("Sum normal time                                  7.5   3.0"));
}

// Three years of weeks, a time record in each up to today: the week list
// opens with the current week in view, not the first.
TEST(ZemtraGui, TheWeekListOpensAtTheCurrentWeek)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  auto dayText = [](time_t aDay, const char* aFormat) {
    char text[16];
    strftime(text, sizeof text, aFormat, localtime(&aDay));
    return std::string(text);
  };
  time_t now = time(nullptr);
  const int weeks = 150;
  std::string records;
  for (int week = 0; week < weeks; week++)
    records += "   %TykMdlTimeRec { TheDate = \"" + dayText(now - week * 7 * 86400, "%y%m%d") +
               "\"; TheType = \"n\"; TheHours = 10; TheUser = \"" + std::string(Login()) + "\"; }\n";
  std::ofstream(dir.File("weeks.dmp")) << "%TramvokDump {\n %Projects {\n  %TykMdlProject : \"P1\" { %Resources {\n"
                                          "   %TykMdlResource { ResourceId = \"" << Login() << "\"; }\n  }\n"
                                          "  %TimRecs {\n" << records << "  } }\n }\n}\n";
  ZemtraResult loaded = dir.Run("-cmd", "load weeks.dmp\n");
  ASSERT_THAT(loaded.out, HasSubstr(std::to_string(weeks) + " time records loaded.")) << loaded.out << loaded.err;
  ZemtraGuiRun run(dir, "-lf run.log");
  std::string list = ZemtraOpenWeekList(run);
  ASSERT_NE("", list) << run.Report();
  ZemtraScreenshot(list, "WeekListOfYears");
  EXPECT_TRUE(ZemtraSoonShowsText(dir, list, dayText(now, "%g-%V")));
  EXPECT_FALSE(ZemtraShowsText(dir, list, dayText(now - (weeks - 1) * 7 * 86400, "%g-%V")));
  Interrupt(dir, run);
}

// New week takes only weeks the year has: 2025 has 52, so 25-53 is
// refused (never made into 26-01), while 2026's week 53 is made.
TEST(ZemtraGui, NewWeekTakesOnlyAWeekOfTheYear)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraGuiRun run(dir, "-lf run.log");
  std::string list = ZemtraOpenWeekList(run);
  ASSERT_NE("", list) << run.Out() << run.Err();
  ZemtraClickIn(list, 265, 121);
  std::string dialog = run.WaitForWindow("New week");
  ASSERT_NE("", dialog) << run.Out() << run.Err();
  ZemtraClickIn(dialog, 90, 228);
  EXPECT_EQ(0, system("xdotool type --delay 40 25-53 && xdotool key Return"));
  std::string error = run.WaitForWindow("Error", 10);
  ASSERT_NE("", error) << "25-53 is refused with a message";
  ZemtraWaitIdle();
  ZemtraScreenshot("root", "new-week-refused");
  EXPECT_TRUE(ZemtraShowsText(dir, error, "25-53 names no week Zemtra keeps"));
  EXPECT_TRUE(AnsweredByReturn(run, error));
  ZemtraClickIn(dialog, 90, 228);
  EXPECT_EQ(0, system("xdotool key End key --repeat 10 BackSpace type --delay 40 26-53"));
  EXPECT_EQ(0, system("xdotool key Return"));
  EXPECT_EQ("", run.WaitForWindow("Error", 2)) << "2026 has a week 53";
  Interrupt(dir, run);

  ZemtraResult weeks = dir.Run("-cmd", "lw\n");
  ASSERT_EQ(0, weeks.exitStatus) << weeks.err;
  EXPECT_THAT(weeks.out, HasSubstr("tyk> 26-53\ntyk> ")) << "one week, 26-53, and no 26-01";
}

// A project that holds the most time records refuses one more in the week
// sheet with the reason in the error dialog; the cell stays empty and the
// database as it was.
TEST(ZemtraGui, AFullProjectRefusesACellWithTheReason)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  OrkDString login;
  OrkUtilUserName(login);
  // 32,767 records: a normal and an overtime one on every day from 2000 on.
  std::vector<std::string> records;
  OrkDate day;
  day.SetDate("000103");
  for (int i = 0; i < 32767; i++) {
    OrkDString text;
    records.push_back(Record(login, day.FormatDay(text), i % 2 == 0 ? "n" : "o", 10));
    if (i % 2 == 1)
      day.AddDays(1);
  }
  ASSERT_NO_FATAL_FAILURE(PrepareProjects(dir, {"Full"}, records));
  ZemtraResult before = dir.Run("-cmd", "dump before.dmp\n");
  ASSERT_EQ(0, before.exitStatus);

  ZemtraGuiRun run(dir, "-lf run.log");
  std::string sheet = ZemtraOpenFirstWeek(run);
  ASSERT_NE("", sheet) << run.Out() << run.Err();
  Type(sheet, CellX(0), CellY(0, 2), "3");
  std::string error = run.WaitForWindow("Error", 10);
  ASSERT_NE("", error) << "the paid overtime of a full project is refused";
  ZemtraWaitIdle();
  ZemtraScreenshot(error, "week-full-project");
  EXPECT_TRUE(AnsweredByReturn(run, error));
  run.Signal(SIGINT);
  ASSERT_EQ(0, run.WaitForExit());

  ExpectDumpAsBefore(dir);
}

// A cell of a project that takes no hours from the person (closed by a
// load, or one the person is no resource of) is refused in the error
// dialog with the reason the command mode gives; nothing is stored.
TEST(ZemtraGui, ACellOfAProjectThatTakesNoHoursIsRefusedWithTheReason)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(PrepareProjects(dir, {"First"}, {Record(login, "261214", "n", 50)}));
  std::ofstream(dir.File("later.dmp"))
    << "%TramvokDump {\n %Projects {\n  %TykMdlProject : \"P1\" { TheClosedFlag = 1; }\n"
       "  %TykMdlProject : \"P2\" { TheDescription = \"Other project\"; }\n }\n %Weeks : \""
    << login << "\" { %TykMdlWeek : \"26-51\" { %TykMdlWeekProject : \"P2\" { } } }\n}\n";
  ZemtraResult before = dir.Run("-cmd", "load later.dmp\ndump before.dmp\n");
  ASSERT_THAT(before.out, Not(HasSubstr("Command failed"))) << before.out;

  ZemtraGuiRun run(dir, "-lf run.log");
  std::string sheet = OpenSheet(run);
  ASSERT_NE("", sheet) << run.Out() << run.Err();
  const struct {
    int row;
    const char* reason;
  } cases[] = {{0, "Project P1 not available: the project is closed."},
               {1, "Project P2 not available: you are no resource of it."}};
  for (const auto& c : cases) {
    Type(sheet, CellX(1), CellY(c.row, 0), "3");
    std::string error = run.WaitForWindow("Error", 10);
    ASSERT_NE("", error) << c.reason;
    ZemtraWaitIdle();
    ZemtraScreenshot("root", "week-cell-no-booking-" + std::to_string(c.row));
    EXPECT_TRUE(ZemtraShowsText(dir, error, c.reason)) << c.reason;
    EXPECT_TRUE(AnsweredByReturn(run, error)) << c.reason;
    EXPECT_EQ("", ZemtraFieldText(sheet, CellX(1), CellY(c.row, 0))) << c.reason;
  }
  run.Signal(SIGINT);
  ASSERT_EQ(0, run.WaitForExit());

  ZemtraResult after = dir.Run("-cmd", "dump after.dmp\nrt 261215 P1 3 n\nrt 261215 P2 3 n\n");
  EXPECT_EQ(ZemtraDumpBody(dir.File("before.dmp")), ZemtraDumpBody(dir.File("after.dmp")));
  for (const auto& c : cases)
    EXPECT_THAT(after.out, HasSubstr(std::string(c.reason) + "\n"));
}

// Deleting a row that holds hours asks first: Cancel keeps the row and its
// hours, OK deletes both.
TEST(ZemtraGui, DeletingARowWithHoursAsksFirst)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(PrepareProjects(dir, {"First"}, {Record(login, "261214", "n", 75)}));
  ZemtraGuiRun run(dir, "-lf run.log");
  std::string sheet = OpenSheet(run);
  ASSERT_NE("", sheet) << run.Out() << run.Err();
  const int deleteX = 48, deleteY = 176;
  ZemtraClickIn(sheet, deleteX, deleteY);
  std::string query = run.WaitForWindow("Query", 10);
  ASSERT_NE("", query) << "the hours are not deleted without asking";
  ZemtraScreenshot("root", "week-delete-row-query");
  ZemtraClickIn(query, 293, 79);
  EXPECT_TRUE(run.WaitUntilGone("Query")) << "Cancel answers and the dialog goes";

  ZemtraClickIn(sheet, deleteX, deleteY);
  query = run.WaitForWindow("Query", 10);
  ASSERT_NE("", query) << "Cancel kept the row with its hours";
  ZemtraClickIn(query, 44, 79);
  EXPECT_TRUE(run.WaitUntilGone("Query")) << "OK answers";
  ZemtraScreenshot(sheet, "week-row-deleted");
  Interrupt(dir, run);
  EXPECT_THAT(DumpedAfter(dir), ElementsAre());
}

// The delete question's default button is Cancel: Return, and the space
// bar, answer it as Cancel, and the row keeps its hours.
TEST(ZemtraGui, OneKeyInTheDeleteQuestionKeepsTheHours)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ASSERT_NO_FATAL_FAILURE(PrepareProjects(dir, {"First"}, {Record(Login(), "261214", "n", 75)}));
  ZemtraGuiRun run(dir, "-lf run.log");
  std::string sheet = OpenSheet(run);
  ASSERT_NE("", sheet) << run.Report();
  for (const char* key : {"Return", "space"}) {
    ZemtraClickIn(sheet, 48, 176);
    std::string query = run.WaitForWindow("Query", 10);
    ASSERT_NE("", query) << key;
    ZemtraScreenshot("root", std::string("week-delete-question-") + key);
    ASSERT_EQ(0, system(("xdotool windowfocus --sync " + query + " key " + key).c_str()));
    EXPECT_TRUE(run.WaitUntilGone("Query")) << key;
  }
  Interrupt(dir, run);
  EXPECT_THAT(DumpedAfter(dir), ElementsAre("P1 261214 n 75"));
}

// A row that holds hours on a closed project is deleted no more than its
// cells are changed: the row's Delete is refused with the booking rule's
// reason, asks nothing, and the database stays as it was.
TEST(ZemtraGui, DeletingARowOfAClosedProjectIsRefusedWithTheReason)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(PrepareProjects(dir, {"First"}, {Record(login, "261214", "n", 75)}));
  std::ofstream(dir.File("closed.dmp"))
    << "%TramvokDump {\n %Projects {\n  %TykMdlProject : \"P1\" { TheClosedFlag = 1; }\n }\n}\n";
  ZemtraResult before = dir.Run("-cmd", "load closed.dmp\ndump before.dmp\n");
  ASSERT_THAT(before.out, Not(HasSubstr("Command failed"))) << before.out;
  ZemtraGuiRun run(dir, "-lf run.log");
  std::string sheet = OpenSheet(run);
  ASSERT_NE("", sheet) << run.Out() << run.Err();
  ZemtraClickIn(sheet, 48, 176);
  std::string error = run.WaitForWindow("Error", 10);
  ASSERT_NE("", error) << "the row's hours are the booking rule's";
  ZemtraWaitIdle();
  ZemtraScreenshot("root", "week-delete-row-closed");
  EXPECT_TRUE(ZemtraShowsText(dir, error, "Project P1 not available: the project is closed."));
  EXPECT_EQ("", run.FindWindow("Query")) << "nothing is asked";
  EXPECT_TRUE(AnsweredByReturn(run, error));
  run.Signal(SIGINT);
  ASSERT_EQ(0, run.WaitForExit());
  ExpectDumpAsBefore(dir);
}

// "Define next week" on the last week kept says so and makes no week: the
// key of the week after 69-52 would name week 1 of 1970.
TEST(ZemtraGui, TheLastWeekOffersNoNextWeek)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(PrepareProjects(dir, {"First"}, {Record(login, "691224", "n", 10)}));
  ZemtraGuiRun run(dir, "-lf run.log");
  std::string sheet = OpenSheet(run);
  ASSERT_NE("", sheet) << run.Out() << run.Err();
  ZemtraClickIn(sheet, 279, 57);
  std::string error = run.WaitForWindow("Error", 10);
  ASSERT_NE("", error) << "no week after 69-52";
  ZemtraWaitIdle();
  ZemtraScreenshot("root", "week-define-after-last");
  EXPECT_TRUE(ZemtraShowsText(dir, error, "70-01 names no week Zemtra keeps"));
  EXPECT_TRUE(AnsweredByReturn(run, error));
  run.Signal(SIGINT);
  ASSERT_EQ(0, run.WaitForExit());
  ZemtraResult weeks = dir.Run("-cmd", "lw\n");
  EXPECT_THAT(weeks.out, HasSubstr("tyk> 69-52\ntyk> ")) << "one week, and no 70-01";
}

namespace {
// The records of week 26-51 as the command mode dumps them; its listing
// must be answered as well.
std::multiset<std::string> StoredRecords(const ZemtraDataDir& aDir)
{
  ZemtraResult after = aDir.Run("-cmd", "lwt 26-51\ndump after.dmp\n");
  EXPECT_EQ(0, after.exitStatus) << after.err;
  EXPECT_THAT(after.out, HasSubstr("TIME REPORT week 51, 26"));
  return DumpedRecords(aDir.Read("after.dmp"));
}

// Runs of the program under a window manager on a fresh data directory
// with the project P1.
struct ManagedSession : ZemtraManagedSession {
  // The week sheet's id.
  std::string sheet;

  // The directory with P1's records (or the projects named, each with the
  // records), then a run with the sheet of the list's first week open. A
  // sheet that does not open fails the test.
  void Start(const std::vector<std::string>& aRecords, const std::vector<std::string>& aEach = {})
  {
    ASSERT_TRUE(ZemtraWindowManager::IsRunning());
    dir.PrepareAll();
    ASSERT_NO_FATAL_FAILURE(
      PrepareProjects(dir, aEach.empty() ? std::vector<std::string>{"First"} : aEach, aRecords, !aEach.empty()));
    Restart("-lf run.log");
  }

  // Another run on the same directory, once the last has ended.
  void Restart(const std::string& aOptions)
  {
    run.reset();
    run.emplace(dir, aOptions);
    sheet = ZemtraOpenManagedSheet(*run);
    ASSERT_NE("", sheet) << run->Out() << run->Err();
  }
};

// An orderly end: the goodbye, and the time database free again.
void ExpectOrderlyEnd(const ZemtraDataDir& aDir, const ZemtraGuiRun& aRun)
{
  EXPECT_THAT(aRun.Out(), HasSubstr("Bye...\n"));
  EXPECT_FALSE(aDir.Exists("tramvok.lock")) << "the lock is released";
  EXPECT_THAT(aRun.Err(), Not(HasSubstr("Warning")));
  EXPECT_THAT(aRun.Err(), Not(HasSubstr("Sanitizer")));
  EXPECT_THAT(aRun.Err(), Not(HasSubstr("runtime error")));
}
} // namespace

// A value still being typed survives the ends a session gives the program:
// a termination (as a logout or a shutdown sends it) and a lost connection
// to the display (the sheet's client killed). Both end in order.
TEST(ZemtraGui, ATypedValueSurvivesATerminationAndALostDisplay)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start({Record(Login(), "261214", "n", 75)}));
  TypeAndStay(session.sheet, CellX(2), CellY(0, 0), "5");
  EXPECT_TRUE(session.dir.Exists("tramvok.lock"));
  session.Run().Signal(SIGTERM);
  EXPECT_EQ(0, session.Run().WaitForExit());
  ExpectOrderlyEnd(session.dir, session.Run());
  ExpectCleanLog(session.dir, session.Run(), "run.log");

  ASSERT_NO_FATAL_FAILURE(session.Restart("-lf lost.log"));
  TypeAndStay(session.sheet, CellX(3), CellY(0, 1), "4");
  ASSERT_EQ(0, system(("xkill -id " + session.sheet + " >/dev/null").c_str()));
  EXPECT_EQ(1, session.Run().WaitForExit()) << "the display went away";
  ExpectOrderlyEnd(session.dir, session.Run());
  EXPECT_THAT(session.dir.Read("lost.log"), HasSubstr("Connection to the display lost."));
  EXPECT_THAT(StoredRecords(session.dir), ElementsAre("P1 261214 n 75", "P1 261216 n 50", "P1 261217 o 40"));
}

// The X server itself goes away while a value is being typed, killed or
// terminated: the program stores what the cell holds without another word
// to the display, says why it ends, and frees the time database, which the
// command mode then writes to.
TEST(ZemtraGui, ATypedValueSurvivesTheXServerGoingAway)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ASSERT_NO_FATAL_FAILURE(PrepareProjects(dir, {"First"}, {Record(Login(), "261214", "n", 75)}));
  struct Case {
    int signal, day;
    const char* typed;
  } cases[] = {{SIGKILL, 1, "4"}, {SIGTERM, 3, "2.5"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    ZemtraXServer server;
    ASSERT_TRUE(server.IsRunning());
    ZemtraWindowManager manager;
    ASSERT_TRUE(ZemtraWindowManager::IsRunning());
    ZemtraGuiRun run(dir, "-lf lost.log");
    std::string sheet = ZemtraOpenManagedSheet(run);
    ASSERT_NE("", sheet) << run.Report();
    TypeAndStay(sheet, CellX(c.day), CellY(0, 1), c.typed);
    EXPECT_TRUE(dir.Exists("tramvok.lock"));
    server.Kill(c.signal);
    // The bound only tells a hang from an end.
    EXPECT_EQ(1, run.WaitForExit(60)) << "the display went away";
    ExpectOrderlyEnd(dir, run);
    EXPECT_THAT(dir.Read("lost.log"), HasSubstr("Connection to the display lost."));
    EXPECT_THAT(run.Err(), Not(HasSubstr("Sanitizer")));
    EXPECT_THAT(run.Err(), Not(HasSubstr("runtime error")));
  }
  ZemtraResult booked = dir.Run("-cmd", "rt 261220 P1 1 n\n");
  EXPECT_THAT(booked.out + booked.err, Not(HasSubstr("read-only")));
  EXPECT_THAT(StoredRecords(dir),
              ElementsAre("P1 261214 n 75", "P1 261215 o 40", "P1 261217 o 25", "P1 261220 n 10"));
}

// The refusal of a cell is transient for the sheet and stays above it and
// above every other window it blocks, whatever is clicked; it still answers,
// and the sheet then takes values again.
TEST(ZemtraGui, AnErrorDialogStaysAboveTheWindowsItBlocksAndAnswers)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start({Record(Login(), "261214", "n", 75)}));
  // The list beside the sheet, where a click reaches it.
  std::string list = session.Run().FindShownWindow("Zemtra weeks");
  ASSERT_EQ(0, system(("xdotool windowmove --sync " + list + " 760 60").c_str()));

  ZemtraClickIn(session.sheet, CellX(1), CellY(0, 0));
  ASSERT_EQ(0, system("xdotool type --delay 40 abc && xdotool key Tab"));
  std::string error = session.Run().WaitForShownWindow("Error", 10);
  ASSERT_NE("", error) << session.Run().Out() << session.Run().Err();
  std::string owner = ZemtraCommandLine("xprop -id " + error + " WM_TRANSIENT_FOR");
  ASSERT_NE(std::string::npos, owner.find("0x")) << owner;
  EXPECT_EQ(session.sheet, std::to_string(std::stoul(owner.substr(owner.find("0x")), nullptr, 16)));
  for (const std::string& clicked : {session.sheet, list}) {
    ASSERT_EQ(0, system(("xdotool mousemove --sync --window " + clicked + " 120 300 click 1").c_str()));
    ZemtraWaitIdle();
    EXPECT_TRUE(ZemtraWindowManager::IsAbove(error, clicked)) << (clicked == session.sheet ? "sheet" : "list");
  }
  ZemtraScreenshot("root", "week-error-after-clicks");
  ZemtraClickIn(error, 90, 90);
  EXPECT_TRUE(session.Run().WaitUntilGone("Error")) << "the dialog's OK still answers";
  TypeAndStay(session.sheet, CellX(4), CellY(0, 0), "6");
  ASSERT_EQ(0, system("xdotool key Tab"));
  ZemtraWaitIdle();
  Interrupt(session.dir, session.Run());
  EXPECT_THAT(StoredRecords(session.dir), ElementsAre("P1 261214 n 75", "P1 261218 n 60"));
}

// A text beyond ISO-8859-1 is refused in the error dialog, over the place of
// its window, however the window is left: a cell, a day note and a time
// record's comment, each closed by the window manager while the text is
// typed. The dialog answers, and nothing typed is stored.
TEST(ZemtraGui, ARefusedTextShowsItsDialogWhenTheWindowManagerClosesTheWindow)
{
  ZEMTRA_NEEDS_DISPLAY();
  setenv("LC_ALL", "C.UTF-8", 1);
  ManagedSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start({Record(Login(), "261214", "n", 75)}));
  ZemtraGuiRun& run = session.Run();
  struct Case {
    const char* window;
    // How the window opens from the sheet, and where its text is.
    int x, y, button, textX, textY;
  } cases[] = {{"Zemtra week", CellX(2), CellY(0, 0), 0, CellX(2), CellY(0, 0)},
               {"Zemtra day note", CellX(2), 520, 1, 180, 100},
               {"Zemtra time record", CellX(0), CellY(0, 0), 3, 170, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    std::string window = session.sheet;
    if (c.button != 0) {
      ZemtraClickIn(session.sheet, c.x, c.y);
      if (c.button == 3) {
        ASSERT_EQ(0, system("xdotool click 3"));
      }
      window = run.WaitForShownWindow(c.window, 20);
      ASSERT_NE("", window) << run.Report();
    }
    ZemtraClickIn(window, c.textX, c.textY);
    ZemtraTypeText("5\xe2\x82\xac");
    CloseAsTheWindowManager(run, window, c.window);
    std::string error = run.WaitForShownWindow("Error", 20);
    ASSERT_NE("", error) << run.Report();
    ZemtraScreenshot("root", std::string("refused-at-close-") + c.window);
    EXPECT_TRUE(ZemtraShowsText(session.dir, error, "Text refused: U+20AC is not a character of ISO-8859-1"));
    EXPECT_TRUE(AnsweredByReturn(run, error));
    if (c.button == 0)
      session.sheet = OpenFromList(run);
  }
  Interrupt(session.dir, run);
  unsetenv("LC_ALL");
  EXPECT_THAT(StoredRecords(session.dir), ElementsAre("P1 261214 n 75"));
  InWeeks(session.dir, Login(), [](WeekOf aWeek) { EXPECT_EQ("", DayNote(aWeek("26-51"), 3)); });
}

// Shift+F2 in a cell with hours opens its time record with the keyboard in
// the comment, as button 3 does: what is typed next is the comment.
TEST(ZemtraGui, AKeyOpensACellsTimeRecordWithTheKeyboardInItsComment)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start({Record(Login(), "261214", "n", 75)}));
  ZemtraClickIn(session.sheet, CellX(0), CellY(0, 0));
  ASSERT_EQ(0, system("xdotool key shift+F2"));
  std::string record = session.Run().WaitForShownWindow("Zemtra time record", 20);
  ASSERT_NE("", record) << session.Run().Report();
  ZemtraWaitIdle();
  ASSERT_EQ(0, system("xdotool type --delay 40 keyed"));
  ZemtraScreenshot(record, "week-time-record-by-key");
  CloseAsTheWindowManager(session.Run(), record, "Zemtra time record");
  Interrupt(session.dir, session.Run());
  EXPECT_THAT(StoredRecords(session.dir), ElementsAre("P1 261214 n 75 keyed"));
}

// Hours just typed into an empty cell, its time record then opened by
// Shift+F2 or button 3 and a comment written there, the record closed by
// the window manager: the key and the click hand the hours over first, so
// that the record they open exists, and the cell, which has the keyboard
// again, shows the comment's mark at once.
TEST(ZemtraGui, ACommentToHoursJustTypedMarksTheCellAtOnce)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start({Record(Login(), "261214", "n", 75)}));
  const struct {
    int day;
    const char *typed, *opening, *comment, *shown;
  } cases[] = {{2, "3", "key shift+F2", "keyed", ".3.0"}, {4, "8", "click 3", "clicked", ".8.0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opening);
    TypeAndStay(session.sheet, CellX(c.day), CellY(0, 0), c.typed);
    ASSERT_EQ(0, system((std::string("xdotool ") + c.opening).c_str()));
    std::string record = session.Run().WaitForShownWindow("Zemtra time record", 20);
    ASSERT_NE("", record) << session.Run().Report();
    ZemtraWaitIdle();
    ASSERT_EQ(0, system((std::string("xdotool type --delay 40 ") + c.comment).c_str()));
    CloseAsTheWindowManager(session.Run(), record, "Zemtra time record");
    EXPECT_TRUE(ZemtraSoonShowsFieldText(session.dir, session.sheet, c.shown)) << "the cell shows the mark";
    ZemtraScreenshot(session.sheet, std::string("week-comment-mark-of-typed-hours-") + c.typed);
  }
  Interrupt(session.dir, session.Run());
  EXPECT_THAT(StoredRecords(session.dir),
              ElementsAre("P1 261214 n 75", "P1 261216 n 30 keyed", "P1 261218 n 80 clicked"));
}

// The week report (102 columns) printed from the text window into the
// default file loses nothing at the paper's right edge: Ghostscript reads
// back the title's end, Saturday, Sunday and the sums from the PostScript,
// and every mark it renders stays inside the right margin of A4 (10 mm
// from its edge at 595 points); text set past the edge would be read back
// as well, but its marks would reach the edge.
TEST(ZemtraGui, APrintedWeekReportKeepsItsRightSide)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedSession session;
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(session.Start(
    {Record(login, "261214", "n", 50), Record(login, "261219", "n", 25), Record(login, "261220", "n", 15)}));
  ZemtraClickIn(session.sheet, 504, 57);
  std::string report = session.Run().WaitForShownWindow("Zemtra text", 20);
  ASSERT_NE("", report) << session.Run().Report();
  ZemtraClickIn(report, 116, 463);
  std::string info = session.Run().WaitForShownWindow("Information", 20);
  ASSERT_NE("", info) << session.Run().Report();
  ZemtraScreenshot(info, "week-report-printed");
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + info + " key Return").c_str()));
  Interrupt(session.dir, session.Run());
  ASSERT_TRUE(session.dir.Exists("Untitled.ps"));
  std::string text = ZemtraCommandOutput("ps2ascii '" + session.dir.File("Untitled.ps") + "' 2>&1");
  EXPECT_THAT(text, HasSubstr("TIME REPORT week 51, 26"));
  EXPECT_THAT(text, testing::ContainsRegex("Sat +Sun"));
  EXPECT_THAT(text, testing::ContainsRegex("First project +5.0 +2.5 +1.5 +9.0"));
  EXPECT_THAT(text, testing::ContainsRegex("Sum normal time +5.0 +2.5 +1.5 +9.0"));
  std::string box = ZemtraCommandOutput("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=bbox '" +
                                        session.dir.File("Untitled.ps") + "' 2>&1");
  std::smatch right;
  ASSERT_TRUE(std::regex_search(box, right, std::regex("%%HiResBoundingBox: \\S+ \\S+ (\\S+)"))) << box;
  EXPECT_LE(std::stod(right[1]), 595 - 10 / 25.4 * 72) << box;
  ZemtraCommandOutput("cd '" + session.dir.Path() + "' && gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=png16m -r60 "
                      "-sOutputFile='" ZEMTRA_BUILD_DIR "/screenshots/week-report-print.png' Untitled.ps");
}

// A week report of two pages, printed from the text window into the
// default file: Ghostscript reads the column header on each page.
TEST(ZemtraGui, EachPageOfAPrintedWeekReportHasTheColumnHeader)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedSession session;
  std::vector<std::string> projects;
  for (int p = 1; p <= 30; p++)
    projects.push_back("Work " + std::to_string(p));
  ASSERT_NO_FATAL_FAILURE(session.Start({Record(Login(), "261214", "n", 5)}, projects));
  ZemtraClickIn(session.sheet, 504, 57);
  std::string report = session.Run().WaitForShownWindow("Zemtra text", 20);
  ASSERT_NE("", report) << session.Run().Report();
  ZemtraClickIn(report, 116, 463);
  std::string info = session.Run().WaitForShownWindow("Information", 20);
  ASSERT_NE("", info) << session.Run().Report();
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + info + " key Return").c_str()));
  Interrupt(session.dir, session.Run());
  ASSERT_TRUE(session.dir.Exists("Untitled.ps"));
  ZemtraCommandOutput("cd '" + session.dir.Path() + "' && gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=txtwrite "
                      "-sOutputFile=page-%d.txt Untitled.ps && gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=png16m -r60 "
                      "-sOutputFile='" ZEMTRA_BUILD_DIR "/screenshots/week-report-page-%d.png' Untitled.ps");
  ASSERT_TRUE(session.dir.Exists("page-2.txt"));
  EXPECT_FALSE(session.dir.Exists("page-3.txt"));
  const std::regex header("Projno\\. +Description +Mon +Tue +Wed +Thu +Fri +Sat +Sun");
  EXPECT_TRUE(std::regex_search(session.dir.Read("page-1.txt"), header));
  std::string second = session.dir.Read("page-2.txt");
  EXPECT_TRUE(std::regex_search(second, header)) << second;
  EXPECT_LT(second.find("Projno."), second.find("Sum normal time")) << second;
  EXPECT_THAT(second, testing::ContainsRegex("Sum normal time +15\\.0 +15\\.0"));
}

// A cell entered by the keyboard selects its text, so that what is typed
// replaces it; a click places the cursor where it points.
TEST(ZemtraGui, ACellTabbedIntoTakesWhatIsTypedInPlaceOfItsText)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedSession session;
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(session.Start({Record(login, "261214", "n", 75), Record(login, "261215", "n", 20)}));
  ZemtraClickIn(session.sheet, CellX(0), CellY(0, 0));
  // Tab into Tuesday's 2.0, then Shift+Tab twice back into Monday's 7.5.
  ASSERT_EQ(0, system("xdotool key Tab type --delay 40 3"));
  ASSERT_EQ(0, system("xdotool key Tab sleep 0.3 key shift+Tab sleep 0.3 key shift+Tab"));
  ZemtraWaitIdle();
  ZemtraScreenshot(session.sheet, "week-cell-tabbed-into");
  ASSERT_EQ(0, system("xdotool type --delay 40 1 && xdotool key Tab"));
  ZemtraWaitIdle();
  EXPECT_EQ("", session.Run().FindShownWindow("Error"));
  EXPECT_EQ("1.0", ZemtraFieldText(session.sheet, CellX(0), CellY(0, 0)));
  EXPECT_EQ("3.0", ZemtraFieldText(session.sheet, CellX(1), CellY(0, 0)));
  Interrupt(session.dir, session.Run());
  EXPECT_THAT(StoredRecords(session.dir), ElementsAre("P1 261214 n 10", "P1 261215 n 30"));
}

// The error dialog closed by the window manager, by its title bar's keys
// and by the close request alone, answers as its OK does: it goes (it is
// not merely hidden), the cell shows what is stored, the sheet takes
// values again, and the program still ends with its last window.
TEST(ZemtraGui, AnErrorDialogClosedByTheWindowManagerAnswersAsItsOk)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start({Record(Login(), "261214", "n", 75)}));
  const std::string closers[] = {"xdotool windowactivate --sync %s key alt+F4", "'" ZEMTRA_WM_CLOSE "' %s"};
  for (int day = 1; day <= 2; day++) {
    ZemtraClickIn(session.sheet, CellX(day), CellY(0, 0));
    ASSERT_EQ(0, system("xdotool type --delay 40 abc && xdotool key Tab"));
    std::string error = session.Run().WaitForShownWindow("Error", 10);
    ASSERT_NE("", error) << session.Run().Out() << session.Run().Err();
    if (day == 1)
      ZemtraScreenshot("root", "week-error-before-window-manager-close");
    std::string close = closers[day - 1];
    close.replace(close.find("%s"), 2, error);
    ASSERT_EQ(0, system(close.c_str()));
    EXPECT_TRUE(session.Run().WaitUntilGone("Error")) << close;
    EXPECT_EQ("", ZemtraFieldText(session.sheet, CellX(day), CellY(0, 0))) << "the cell shows what is stored";
  }
  TypeAndStay(session.sheet, CellX(4), CellY(0, 0), "6");
  ASSERT_EQ(0, system("xdotool key Tab"));
  ZemtraWaitIdle();
  ZemtraScreenshot("root", "week-after-window-manager-closed-error");
  for (const char* name : {"Zemtra week", "Zemtra weeks", "Zemtra"})
    ASSERT_EQ(0, system(("'" ZEMTRA_WM_CLOSE "' " + session.Run().FindShownWindow(name)).c_str())) << name;
  EXPECT_EQ(0, session.Run().WaitForExit()) << "no hidden dialog keeps the program";
  ExpectOrderlyEnd(session.dir, session.Run());
  ExpectCleanLog(session.dir, session.Run(), "run.log");
  EXPECT_THAT(StoredRecords(session.dir), ElementsAre("P1 261214 n 75", "P1 261218 n 60"));
}

namespace {
// The sheet's week report in the text window, with a line typed at its
// end; the window's id.
std::string EditReport(const ZemtraGuiRun& aRun, const std::string& aSheet, const std::string& aLine)
{
  ZemtraClickIn(aSheet, 504, 57);
  std::string text = aRun.WaitForShownWindow("Zemtra text");
  EXPECT_NE("", text) << aRun.Out() << aRun.Err();
  ZemtraClickIn(text, 300, 200);
  EXPECT_EQ(0, system(("xdotool key ctrl+End type --delay 20 '" + aLine + "'").c_str()));
  ZemtraWaitIdle();
  return text;
}

enum class Answer { Save, Discard, Cancel };

// The question of an edited text being closed, answered with the button:
// from the left Save, Discard and Cancel, spread over the dialog's width.
void AnswerQuestion(const ZemtraGuiRun& aRun, Answer aAnswer, const std::string& aShot = "")
{
  std::string query = aRun.WaitForShownWindow("Query", 10);
  ASSERT_NE("", query) << "an edited text asks before its window goes";
  ZemtraWaitIdle();
  if (!aShot.empty())
    ZemtraScreenshot("root", aShot);
  std::string info = ZemtraCommandOutput("xwininfo -id " + query);
  int width = std::stoi(info.substr(info.find("Width:") + 6));
  int height = std::stoi(info.substr(info.find("Height:") + 7));
  int x = aAnswer == Answer::Save ? 45 : aAnswer == Answer::Discard ? width / 2 : width - 45;
  ZemtraClickIn(query, x, height - 33);
  EXPECT_TRUE(aRun.WaitUntilGone("Query"));
}

const char* const ReportFile = "Week_26-51.rpt";
} // namespace

// An edited text window closed by its Close button, by the window manager
// or by the program's Exit asks Save, Discard or Cancel: Cancel keeps the
// window with the edit, Discard closes it and writes nothing, Save writes
// the edit and closes; Cancel on Exit keeps the program running. The week
// itself is unchanged throughout.
TEST(ZemtraGui, AnEditedTextAsksSaveDiscardOrCancelWhenItsWindowCloses)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start({Record(Login(), "261214", "n", 75)}));
  std::string text = EditReport(session.Run(), session.sheet, "edited");
  ZemtraClickIn(text, 160, 463);
  ASSERT_NO_FATAL_FAILURE(AnswerQuestion(session.Run(), Answer::Cancel, "text-close-question"));
  EXPECT_NE("", session.Run().FindShownWindow("Zemtra text")) << "Cancel keeps the window";
  // The edit is still there: the title bar's close asks again.
  ASSERT_EQ(0, system(("xdotool windowactivate --sync " + text + " key alt+F4").c_str()));
  ASSERT_NO_FATAL_FAILURE(AnswerQuestion(session.Run(), Answer::Discard));
  EXPECT_TRUE(session.Run().WaitUntilGone("Zemtra text"));
  EXPECT_FALSE(session.dir.Exists(ReportFile)) << "Discard writes nothing";

  EditReport(session.Run(), session.sheet, "saved");
  ASSERT_EQ(0, system(("'" ZEMTRA_WM_CLOSE "' " + session.Run().FindShownWindow("Zemtra text")).c_str()));
  ASSERT_NO_FATAL_FAILURE(AnswerQuestion(session.Run(), Answer::Save));
  EXPECT_TRUE(session.Run().WaitUntilGone("Zemtra text"));
  EXPECT_THAT(session.dir.Read(ReportFile), AllOf(HasSubstr("TIME REPORT week 51, 26"), HasSubstr("\nsaved")));
  Interrupt(session.dir, session.Run());

  // The program's Exit, in the development window of an administrator.
  session.dir.MakeAdministrator(std::string(Login()));
  ASSERT_NO_FATAL_FAILURE(session.Restart("-dev -lf exit.log"));
  EditReport(session.Run(), session.sheet, "exit");
  std::string development = session.Run().WaitForShownWindow("Zemtra development");
  ASSERT_NE("", development);
  for (Answer answer : {Answer::Cancel, Answer::Save}) {
    ZemtraClickIn(development, 130, 286);
    ASSERT_NO_FATAL_FAILURE(AnswerQuestion(session.Run(), answer));
  }
  EXPECT_EQ(0, session.Run().WaitForExit()) << "Save lets the program end";
  ExpectOrderlyEnd(session.dir, session.Run());
  EXPECT_THAT(session.dir.Read(ReportFile), HasSubstr("\nexit"));
  EXPECT_THAT(StoredRecords(session.dir), ElementsAre("P1 261214 n 75"));
}

// An edited text window when the program is ended with nobody to ask (a
// termination, also while the window asks, a hang-up, a lost display): the
// edit goes into a new file beside the report, never over it, and a line
// says where.
TEST(ZemtraGui, AnEditedTextIsKeptBesideItsFileWhenTheProgramIsEnded)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start({Record(Login(), "261214", "n", 75)}));
  std::ofstream(session.dir.File(ReportFile)) << "saved before\n";
  // The signal, or none for the display's connection killed; whether it
  // comes while the window's Close asks what becomes of the edit.
  const struct {
    int signal;
    bool asked;
    const char* line;
    int status;
    const char* keptIn;
  } cases[] = {{SIGTERM, false, "terminated", 0, ".unsaved"},
               {SIGHUP, false, "hung up", 0, ".unsaved.2"},
               {0, false, "display lost", 1, ".unsaved.3"},
               {SIGTERM, true, "terminated while asked", 0, ".unsaved.4"}};
  for (const auto& c : cases) {
    if (c.keptIn != cases[0].keptIn) {
      ASSERT_NO_FATAL_FAILURE(session.Restart("-lf run.log"));
    }
    std::string text = EditReport(session.Run(), session.sheet, c.line);
    if (c.asked) {
      ZemtraClickIn(text, 160, 463);
      ASSERT_NE("", session.Run().WaitForShownWindow("Query", 10));
    }
    if (c.signal)
      session.Run().Signal(c.signal);
    else
      ASSERT_EQ(0, system(("xkill -id " + text + " >/dev/null").c_str()));
    EXPECT_EQ(c.status, session.Run().WaitForExit()) << c.line;
    ExpectOrderlyEnd(session.dir, session.Run());
    std::string kept = std::string(ReportFile) + c.keptIn;
    EXPECT_THAT(session.dir.Read(kept), AllOf(HasSubstr("TIME REPORT"), HasSubstr(c.line))) << c.line;
    std::string line = "are kept in " + session.dir.File(kept) + ".";
    EXPECT_THAT(session.dir.Read("run.log") + session.Run().Out(), HasSubstr(line)) << c.line;
  }
  EXPECT_EQ("saved before\n", session.dir.Read(ReportFile));
  EXPECT_THAT(StoredRecords(session.dir), ElementsAre("P1 261214 n 75"));
}

// A report folder everybody writes to (sticky), where another login put a
// file and a link at the names of an edit's rescue: the edit of a program
// ended with nobody to ask goes into the next free name beside the report,
// and what the other login put there stays as it was; its link is not
// followed.
TEST(ZemtraGui, AnEditedTextIsKeptPastAnotherLoginsNamesInASharedReportFolder)
{
  ZEMTRA_NEEDS_DISPLAY();
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root to play another login";
  ManagedSession session;
  session.dir.PrepareAll();
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(PrepareProjects(session.dir, {"First"}, {Record(login, "261214", "n", 75)}));
  const std::string shared = session.dir.File("shared");
  ASSERT_EQ(0, chmod(session.dir.Path().c_str(), 0755));
  ASSERT_EQ(0, mkdir(shared.c_str(), 0755));
  ASSERT_EQ(0, chmod(shared.c_str(), 01777));
  const std::string other = "setpriv --reuid 65534 --regid 65534 --clear-groups ";
  if (system((other + "test -w '" + shared + "'").c_str()) != 0)
    GTEST_SKIP() << "another login cannot reach the test's folder here";
  std::ofstream(session.dir.File("folder.dmp"))
    << "%TramvokDump {\n %Persons {\n  %TykMdlPerson : \"" << login << "\" { Directory = \"" << shared
    << "\"; }\n }\n}\n";
  ASSERT_THAT(session.dir.Run("-cmd", "load folder.dmp\n").out, HasSubstr("Update person: " + std::string(login)));
  const std::string report = shared + "/" + ReportFile;
  ASSERT_EQ(0, system((other + "sh -c 'echo theirs > " + report + ".unsaved && ln -s " + report + " " + report +
                       ".unsaved.2'").c_str()));
  ASSERT_NO_FATAL_FAILURE(session.Restart("-lf run.log"));
  EditReport(session.Run(), session.sheet, "kept past theirs");
  ZemtraScreenshot("root", "week-report-edited-in-shared-folder");
  session.Run().Signal(SIGTERM);
  EXPECT_EQ(0, session.Run().WaitForExit());
  ExpectOrderlyEnd(session.dir, session.Run());
  EXPECT_THAT(session.dir.Read("shared/" + std::string(ReportFile) + ".unsaved.3"),
              AllOf(HasSubstr("TIME REPORT"), HasSubstr("kept past theirs")));
  EXPECT_THAT(session.dir.Read("run.log") + session.Run().Out(), HasSubstr("are kept in " + report + ".unsaved.3."));
  EXPECT_EQ("theirs\n", session.dir.Read("shared/" + std::string(ReportFile) + ".unsaved"));
  struct stat link;
  EXPECT_EQ(0, lstat((report + ".unsaved.2").c_str(), &link));
  EXPECT_TRUE(S_ISLNK(link.st_mode) && link.st_uid == 65534) << "the other login's link stays";
  EXPECT_FALSE(session.dir.Exists("shared/" + std::string(ReportFile))) << "the link is not followed";
  EXPECT_THAT(StoredRecords(session.dir), ElementsAre("P1 261214 n 75"));
}

// A value typed into a cell and not yet left is stored when a button of the
// sheet moves it to another week that has rows (Next >, < Previous, Define
// next week of a week that exists); the sheet shows the week it moved to,
// and an edited report in the text window stays open with its edit.
TEST(ZemtraGui, ATypedValueIsStoredWhenTheSheetMovesToAnotherWeek)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedSession session;
  const OrkDString login = Login();
  ASSERT_NO_FATAL_FAILURE(session.Start({Record(login, "261207", "n", 10), Record(login, "261214", "n", 75),
                                         Record(login, "261221", "n", 20)}));
  EditReport(session.Run(), session.sheet, "kept while moving");
  const int previousX = 58, nextX = 160, defineNextX = 279, buttonY = 57;
  // The sheet starts on 26-50: the day typed into, the button that moves
  // the sheet, and a day of the week it moved to with what it shows.
  const struct {
    int day;
    const char* typed;
    int buttonX, shownDay;
    const char* shown;
  } moves[] = {{1, "1", nextX, 0, "7.5"},        // to 26-51
               {2, "2", previousX, 1, "1.0"},    // back to 26-50
               {3, "3", defineNextX, 2, "2.0"},  // 26-51, which has rows
               {4, "4", nextX, 0, "2.0"}};       // to 26-52
  for (const auto& m : moves) {
    TypeAndStay(session.sheet, CellX(m.day), CellY(0, 0), m.typed);
    ZemtraClickIn(session.sheet, m.buttonX, buttonY);
    ZemtraWaitIdle();
    ASSERT_NE("", session.Run().FindShownWindow("Zemtra week")) << m.typed << ": " << session.Run().Report();
    EXPECT_EQ(m.shown, ZemtraFieldText(session.sheet, CellX(m.shownDay), CellY(0, 0))) << m.typed;
  }
  ZemtraScreenshot("root", "week-moved-with-typed-values");
  EXPECT_NE("", session.Run().FindShownWindow("Zemtra text")) << "the edited report stays";
  session.Run().Signal(SIGTERM);
  EXPECT_EQ(0, session.Run().WaitForExit()) << session.Run().Report();
  ExpectOrderlyEnd(session.dir, session.Run());
  ExpectCleanLog(session.dir, session.Run(), "run.log");
  EXPECT_THAT(session.dir.Read("Week_26-50.rpt.unsaved"), HasSubstr("kept while moving"));
  EXPECT_THAT(StoredRecords(session.dir), ElementsAre("P1 261207 n 10", "P1 261208 n 10", "P1 261210 n 30",
                                                      "P1 261214 n 75", "P1 261216 n 20", "P1 261218 n 40",
                                                      "P1 261221 n 20"));
}

// The program ends with its last window whatever that is: here a sheet with
// a row, closed by its Close button after the list and the main window went
// by the window manager's close. The value typed is stored and the time
// database free again.
TEST(ZemtraGui, TheProgramEndsWhenASheetWithRowsIsItsLastWindow)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start({Record(Login(), "261214", "n", 75)}));
  TypeAndStay(session.sheet, CellX(2), CellY(0, 0), "5");
  for (const char* name : {"Zemtra weeks", "Zemtra"})
    CloseAsTheWindowManager(session.Run(), session.Run().FindShownWindow(name), name);
  ZemtraClickIn(session.sheet, 665, 57);
  EXPECT_EQ(0, session.Run().WaitForExit()) << session.Run().Report();
  ExpectOrderlyEnd(session.dir, session.Run());
  ExpectCleanLog(session.dir, session.Run(), "run.log");
  EXPECT_THAT(StoredRecords(session.dir), ElementsAre("P1 261214 n 75", "P1 261216 n 50"));
}

// A termination, a hang-up or an interrupt while the question of a row's
// deletion is open answers it as its Cancel: the row keeps its hours, the
// value typed before is stored, and the program ends in order.
TEST(ZemtraGui, ASignalEndsTheProgramWhileTheDeleteQuestionIsOpen)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start({Record(Login(), "261214", "n", 75)}));
  const struct {
    int signal, day;
    const char* typed;
  } cases[] = {{SIGTERM, 1, "1"}, {SIGHUP, 2, "2"}, {SIGINT, 3, "3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(strsignal(c.signal));
    if (c.signal != cases[0].signal) {
      ASSERT_NO_FATAL_FAILURE(session.Restart("-lf run.log"));
    }
    TypeAndStay(session.sheet, CellX(c.day), CellY(0, 0), c.typed);
    ZemtraClickIn(session.sheet, 48, 176);
    ASSERT_NE("", session.Run().WaitForShownWindow("Query", 10)) << session.Run().Report();
    if (c.signal == SIGTERM)
      ZemtraScreenshot("root", "week-delete-question-before-termination");
    session.Run().Signal(c.signal);
    EXPECT_EQ(0, session.Run().WaitForExit()) << session.Run().Report();
    ExpectOrderlyEnd(session.dir, session.Run());
    ExpectCleanLog(session.dir, session.Run(), "run.log");
  }
  EXPECT_THAT(StoredRecords(session.dir),
              ElementsAre("P1 261214 n 75", "P1 261215 n 10", "P1 261216 n 20", "P1 261217 n 30"));
}

// With access control on, an administrator opens another person's week
// from the week list's user field and types hours into it: a project
// where the week's owner is a resource stores them for the owner; one
// where only the administrator is a resource refuses them with the reason,
// as booking is asked for the week's owner, and stores nothing.
TEST(ZemtraGui, AnAdministratorBooksAnotherPersonsWeekAsItsOwnerMay)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraManagedSession session;
  ASSERT_TRUE(ZemtraWindowManager::IsRunning());
  ZemtraDataDir& dir = session.dir;
  dir.PrepareAll();
  const std::string login(Login());
  ASSERT_NO_FATAL_FAILURE(dir.MakeAdministrator(login));
  auto resource = [](const std::string& aLogin) {
    return "%TykMdlResource { ResourceId = \"" + aLogin + "\"; } ";
  };
  std::ofstream(dir.File("others.dmp"))
    << "%TramvokDump {\n %Persons { %TykMdlPerson : \"ann\" { FirstName = \"Ann\"; } }\n %Projects {\n"
       "  %TykMdlProject : \"P1\" { %Resources { " + resource("ann") + resource(login) + "} }\n"
       "  %TykMdlProject : \"P2\" { %Resources { " + resource(login) + "} } }\n"
       " %Weeks : \"ann\" { %TykMdlWeek : \"26-51\" {\n"
       "  %TykMdlWeekProject : \"P1\" { } %TykMdlWeekProject : \"P2\" { } } }\n"
       " %Settings { AccessControl = 1; }\n}\n";
  ZemtraResult loaded = dir.Run("-cmd", "load others.dmp\n");
  ASSERT_THAT(loaded.out, HasSubstr("Create project: P2")) << loaded.out << loaded.err;

  session.run.emplace(dir, "-lf run.log");
  ZemtraGuiRun& run = session.Run();
  std::string list = ZemtraOpenManagedWeekList(run);
  ASSERT_NE("", list);
  TypeAndStay(list, 120, 25, "ann");
  ASSERT_EQ(0, system("xdotool key Tab"));
  std::string sheet = ZemtraDoubleClickOpens(run, list, 40, 80, "Zemtra week", true);
  ASSERT_NE("", sheet) << run.Report();
  ZemtraWaitIdle();
  Type(sheet, CellX(0), CellY(0, 0), "2");
  Type(sheet, CellX(1), CellY(1, 0), "3");
  std::string error = run.WaitForShownWindow("Error", 20);
  ASSERT_NE("", error) << run.Report();
  ZemtraScreenshot("root", "week-admin-books-for-owner-refused");
  EXPECT_TRUE(ZemtraShowsText(dir, error, "Project P2 not available: ann is no resource of it."));
  EXPECT_TRUE(AnsweredByReturn(run, error));
  Interrupt(dir, run);
  ASSERT_EQ(0, dir.Run("-cmd", "dump after.dmp\n").exitStatus);
  std::string dump = dir.Read("after.dmp");
  EXPECT_THAT(DumpedRecords(dump), ElementsAre("P1 261214 n 20"));
  EXPECT_THAT(dump, HasSubstr("TheUser = \"ann\";"));
  EXPECT_THAT(dump, Not(HasSubstr("TheUser = \"" + login + "\";")));
}
