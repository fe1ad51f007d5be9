// The windows hold what they must as the lists and weeks grow: the week
// list reaches its last week, the week sheet lays out eight rows with one
// vertical scrollbar beside the row sums and grows with its window, and the
// add-project dialog lists the projects it takes. Each case ends on the
// stored data.
#include "ZemtraGui.h"

#include "OrkDatabase.h"
#include "OrkDate.h"
#include "OrkStatus.h"
#include "OrkUtil.h"
#include "TykMdlProject.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykUtil.h"

#include <regex>
#include <vector>

using testing::HasSubstr;
using testing::Not;

namespace {
// A dump of projects P1..P<count>, each open to the login, with a record
// of one hour of normal time on each of the dates.
std::string ProjectsDump(const std::string& aLogin, int aCount, const std::vector<std::string>& aDates)
{
  std::ostringstream dump;
  dump << "%TramvokDump {\n %Projects {\n";
  for (int p = 1; p <= aCount; p++) {
    dump << "  %TykMdlProject : \"P" << p << "\" { %Resources { %TykMdlResource { ResourceId = \"" << aLogin
         << "\"; } }\n   %TimRecs {";
    for (const std::string& date : aDates)
      dump << " %TykMdlTimeRec { TheDate = \"" << date << "\"; TheType = \"n\"; TheHours = 10; TheUser = \""
           << aLogin << "\"; }";
    dump << " } }\n";
  }
  dump << " }\n}\n";
  return dump.str();
}

// Registers the projects, loads the dump and checks the records arrived.
void Prepare(const ZemtraDataDir& aDir, int aProjects, const std::string& aDump, int aRecords)
{
  std::string commands;
  for (int p = 1; p <= aProjects; p++)
    commands += "rp P" + std::to_string(p) + " \"Project " + std::to_string(p) + "\"\n";
  std::ofstream(aDir.File("fixture.dmp")) << aDump;
  ZemtraResult prepared = aDir.Run("-cmd", commands + "load fixture.dmp\n");
  ASSERT_EQ(0, prepared.exitStatus) << prepared.out << prepared.err;
  int loaded = 0;
  std::regex count("(\\d+) time records loaded");
  for (std::sregex_iterator m(prepared.out.begin(), prepared.out.end(), count), end; m != end; ++m)
    loaded += std::stoi((*m)[1]);
  ASSERT_EQ(aRecords, loaded) << prepared.out;
}

// The first week that New week offers beside the weeks 26-02 onwards: from
// four weeks before today, the first of them not defined.
std::string FirstOfferedWeek(int aDefined)
{
  for (int weeks = -4; weeks <= 8; weeks++) {
    OrkDate day, monday;
    day.SetNow();
    day.AddDays(7 * weeks);
    monday.SetWeek(day.Week(), day.WeekYear());
    if (monday.WeekYear() != 26 || monday.Week() < 2 || monday.Week() >= 2 + aDefined) {
      OrkDString id;
      TykMdlWeek::WeekKey(monday, id);
      return static_cast<const char*>(id);
    }
  }
  return "";
}

// The shown scrollbars of the week sheet's rows: inside their scrolled
// window, from y 104 to 150 above the sheet's bottom. Motif parks an
// unneeded scrollbar mapped just below that window.
std::vector<ZemtraChild> Scrollbars(const std::string& aSheet, bool aVertical)
{
  std::string top = ZemtraCommandOutput("xwininfo -id " + aSheet);
  int height = std::stoi(top.substr(top.find("Height:") + 7));
  return ZemtraScrollbarsIn(aSheet, aVertical, 104, height - 150);
}
} // namespace

// Thirty weeks: the list scrolls to the last one from the keyboard, which
// opens it; deleting its only row deletes its record, and nothing else.
// The window shows the user's name and the end of the report folder.
TEST(ZemtraGui, TheWeekListReachesItsLastWeek)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  OrkDString login;
  OrkUtilUserName(login);
  std::vector<std::string> mondays;
  for (int week = 0; week < 30; week++) {
    char date[7];
    // Monday 5 January 2026 is the first day of week 26-02.
    struct tm day = {};
    day.tm_year = 126;
    day.tm_mon = 0;
    day.tm_mday = 5 + 7 * week;
    day.tm_hour = 12;
    mktime(&day);
    strftime(date, sizeof date, "%y%m%d", &day);
    mondays.push_back(date);
  }
  // The user's name and report folder show in the list's window.
  std::string dump = ProjectsDump(static_cast<const char*>(login), 1, mondays);
  dump.insert(dump.find(" %Projects"), " %Persons { %TykMdlPerson : \"" + std::string(login) +
                                           "\" { FirstName = \"Ann\"; Surname = \"Smith\"; Directory = \"" +
                                           dir.File("reports") + "\"; } }\n");
  ASSERT_NO_FATAL_FAILURE(Prepare(dir, 1, dump, 30));

  ZemtraGuiRun run(dir, "-lf run.log");
  std::string list = ZemtraOpenWeekList(run);
  ASSERT_NE("", list) << run.Out() << run.Err();
  ZemtraClickIn(list, 40, 80);
  EXPECT_EQ(0, system("xdotool key ctrl+End space"));
  ZemtraWaitIdle();
  ZemtraRaisedScreenshot(list, "week-list-30-weeks-end");
  EXPECT_TRUE(ZemtraShowsText(dir, list, "Ann Smith"));
  EXPECT_TRUE(ZemtraShowsText(dir, list, "/reports")) << "the end of the report folder";
  ZemtraClickIn(list, 260, 83);
  std::string sheet = run.WaitForWindow("Zemtra week");
  ASSERT_NE("", sheet) << run.Out() << run.Err();
  ZemtraWaitIdle();
  // The row's Delete button: the row's (10, 56) inside the scrolled window.
  // The row holds hours: its deletion is asked first and taken with OK.
  ZemtraClickIn(sheet, 40, 174);
  std::string query = run.WaitForWindow("Query", 10);
  ASSERT_NE("", query) << run.Out() << run.Err();
  ZemtraClickIn(query, 44, 79);
  EXPECT_TRUE(run.WaitUntilGone("Query"));
  // New week lists the weeks it offers; a double click on the first
  // defines it.
  ZemtraClickIn(list, 265, 121);
  std::string offer = run.WaitForWindow("New week", 10);
  ASSERT_NE("", offer) << run.Out() << run.Err();
  ZemtraRaisedScreenshot(offer, "new-week-dialog");
  EXPECT_EQ(0, system(("xdotool mousemove --sync --window " + offer + " 60 42 click --repeat 2 --delay 80 1").c_str()));
  ZemtraWaitIdle();
  run.Signal(SIGINT);
  ASSERT_EQ(0, run.WaitForExit());
  EXPECT_THAT(dir.Read("run.log") + run.Out(), Not(HasSubstr("ERROR")));

  ZemtraResult after = dir.Run("-cmd", "lw\ndump after.dmp\n");
  ASSERT_EQ(0, after.exitStatus) << after.err;
  EXPECT_THAT(after.out, HasSubstr("\n" + FirstOfferedWeek(30) + "\n")) << "the offered week is defined";
  std::string stored = dir.Read("after.dmp");
  EXPECT_THAT(stored, Not(HasSubstr("\"" + mondays.back() + "\""))) << "the last week's record is gone";
  EXPECT_THAT(stored, HasSubstr("\"" + mondays[mondays.size() - 2] + "\"")) << "the week before keeps its record";
}

// Eight rows: one vertical scrollbar right of the rows, none across them;
// a minimum size for the window manager; a larger window gives the rows
// the room; the comment mark shows. The add-project
// dialog lists the one project it would take.
TEST(ZemtraGui, TheWeekSheetFitsEightRowsAndOffersWhatItTakes)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  OrkDString login;
  OrkUtilUserName(login);
  // P1..P8 with an hour on Monday 14 December 2026, P9 open without hours,
  // P10 not open to the user.
  std::string dump = ProjectsDump(static_cast<const char*>(login), 8, {"261214"});
  dump.insert(dump.rfind(" }\n}"), "  %TykMdlProject : \"P9\" { %Resources { %TykMdlResource { ResourceId = \"" +
                                       std::string(login) + "\"; } } }\n");
  // P1's hour has a comment: its cell shows the mark, ".1.0".
  dump.replace(dump.find("TheHours = 10;"), 14, "TheHours = 10; TheComment = \"met X\";");
  ASSERT_NO_FATAL_FAILURE(Prepare(dir, 10, dump, 8));

  ZemtraGuiRun run(dir, "-lf run.log");
  std::string sheet = ZemtraOpenFirstWeek(run);
  ASSERT_NE("", sheet) << run.Out() << run.Err();
  ZemtraWaitIdle();
  ZemtraRaisedScreenshot(sheet, "week-sheet-8-rows");
  EXPECT_TRUE(ZemtraShowsText(dir, sheet, ".1.")) << "the comment mark shows";
  EXPECT_THAT(ZemtraCommandOutput("xprop -id " + sheet + " WM_NORMAL_HINTS"),
              HasSubstr("program specified minimum size: 704 by 420"));
  std::vector<ZemtraChild> vertical = Scrollbars(sheet, true);
  ASSERT_EQ(1u, vertical.size()) << ZemtraCommandOutput("xwininfo -tree -id " + sheet);
  EXPECT_GE(vertical[0].x, 654) << "the scrollbar is right of the row sums";
  EXPECT_TRUE(Scrollbars(sheet, false).empty()) << "no horizontal scrollbar";

  EXPECT_EQ(0, system(("xdotool windowsize --sync " + sheet + " 760 800").c_str()));
  ZemtraWaitIdle();
  std::vector<ZemtraChild> grown = Scrollbars(sheet, true);
  ASSERT_EQ(1u, grown.size());
  EXPECT_EQ(vertical[0].height + 252, grown[0].height) << "the rows get what the window gains";
  EXPECT_TRUE(Scrollbars(sheet, false).empty());
  ZemtraRaisedScreenshot(sheet, "week-sheet-8-rows-grown");

  ZemtraClickIn(sheet, 407, 57);
  std::string add = run.WaitForWindow("Add project");
  ASSERT_NE("", add) << run.Out() << run.Err();
  ZemtraWaitIdle();
  ZemtraRaisedScreenshot(add, "add-project-dialog");
  // A double click on the list's first (and only) project adds it.
  EXPECT_EQ(0, system(("xdotool mousemove --sync --window " + add + " 60 42 click --repeat 2 --delay 80 1").c_str()));
  ZemtraWaitIdle();
  run.Signal(SIGINT);
  ASSERT_EQ(0, run.WaitForExit());
  EXPECT_THAT(dir.Read("run.log") + run.Out(), Not(HasSubstr("ERROR")));

  // The week's rows, read from the time database: P9 was added.
  OrkStatus status;
  ASSERT_TRUE(TykTimeDB.OpenDB(dir.File("tramvok").c_str(), status));
  TykSetCurrentUser(login);
  {
    TykTimeDB.StartTransaction();
    OrkDate monday;
    TykMdlWeekOrkHandle week;
    ASSERT_TRUE(TykWeekIdToDate("26-51", monday));
    ASSERT_TRUE(TykMdlWeek::FindWeek(monday, week, false));
    for (const char* id : {"P1", "P8", "P9"}) {
      TykMdlProjectOrkHandle project;
      TykMdlWeekProjectOrkHandle row;
      ASSERT_TRUE(TykMdlProject::FindProject(id, project)) << id;
      EXPECT_TRUE(week->FindWeekProject(project, row, false)) << id;
    }
    TykTimeDB.CommitTransaction();
  }
  TykTimeDB.Close();
  TykSetCurrentUser("");
}

namespace {
// The sheet of week 26-51 with a row of each of aRows projects of the
// login's, opened under a window manager in a session of its own.
// With aSlowFirstSync the program's first sync (its first commit) waits a
// second and a half, as on a busy disk.
void OpenSheetOfRows(ZemtraManagedSession& aSession, int aRows, std::string& aSheet, bool aSlowFirstSync = false)
{
  aSession.dir.PrepareAll();
  OrkDString login;
  OrkUtilUserName(login);
  ASSERT_NO_FATAL_FAILURE(
      Prepare(aSession.dir, aRows, ProjectsDump(static_cast<const char*>(login), aRows, {"261214"}), aRows));
  if (aSlowFirstSync) {
    setenv("LD_PRELOAD", ZEMTRA_SLOW_SYNC, 1);
    setenv("ZEMTRA_SLOW_SYNC", "1", 1);
  }
  aSession.run.emplace(aSession.dir, "-lf run.log");
  unsetenv("LD_PRELOAD");
  unsetenv("ZEMTRA_SLOW_SYNC");
  aSheet = ZemtraOpenManagedSheet(aSession.Run());
  ASSERT_NE("", aSheet) << aSession.Run().Report();
}

// Types the xdotool command's keys into the sheet of aRows rows from the
// first row's Tuesday and takes the picture; the week report of the
// stored week, read in the command mode once the program has ended.
std::string TypeIntoSheet(int aRows, const std::string& aKeys, const std::string& aPicture)
{
  ZemtraManagedSession session;
  std::string sheet;
  OpenSheetOfRows(session, aRows, sheet);
  if (sheet.empty())
    return "";
  ZemtraGuiRun& run = session.Run();
  ZemtraClickIn(sheet, 283, 123);
  EXPECT_EQ(0, system(("xdotool " + aKeys).c_str()));
  ZemtraWaitIdle();
  ZemtraRaisedScreenshot(sheet, aPicture);
  EXPECT_EQ("", run.FindShownWindow("Error"));
  run.Signal(SIGINT);
  EXPECT_EQ(0, run.WaitForExit());
  return session.dir.Run("-cmd", "lwt 26-51\n").out;
}
} // namespace

// The keyboard reaches every cell of a sheet whose rows scroll: from the
// first row's Tuesday, ".5" and Tab 108 times (the 104 cells that follow
// and the Delete buttons of the four rows below) go into all five rows, the two below the view scrolled into it as Tab
// reaches them, and never into the scrollbar. The sums of the week report
// show every cell filled.
TEST(ZemtraGui, TabReachesEveryRowOfTheSheetAndScrollsItIntoView)
{
  ZEMTRA_NEEDS_DISPLAY();
  // Each Tab stores the cell it leaves; the next cell's keys need not wait
  // for the stored row to show again.
  std::string keys;
  for (int stop = 0; stop < 108; stop++)
    keys += " key --delay 20 period 5 Tab";
  std::string report = TypeIntoSheet(5, keys, "week-sheet-tabbed-through");
  EXPECT_THAT(report, testing::ContainsRegex("Sum normal time +3.0( +2.5){6} +18.0")) << report;
  EXPECT_THAT(report, testing::ContainsRegex("Sum overtime( +2.5){7} +17.5"));
  EXPECT_THAT(report, testing::ContainsRegex("Sum paid overtime( +2.5){7} +17.5"));
}

// Keys typed right after Tab, with no pause, all arrive: each Tab stores
// the cell it leaves, and the row shown again after the store (a pass of
// the idle loop, which comes once the queued keys are handled) leaves the
// next cell's typed text alone. The 20 cells of a row from its Tuesday on
// get "2.5" each in one burst of keys; a last Tab stores the last.
TEST(ZemtraGui, KeysTypedRightAfterTabAllArrive)
{
  ZEMTRA_NEEDS_DISPLAY();
  std::string text = "2.5";
  for (int cell = 1; cell < 20; cell++)
    text += "\t2.5";
  std::string report = TypeIntoSheet(1, "type --delay 0 '" + text + "\t'", "week-sheet-typed-fast");
  EXPECT_THAT(report, testing::ContainsRegex("Sum normal time +1.0( +2.5){6} +16.0")) << report;
  EXPECT_THAT(report, testing::ContainsRegex("Sum overtime( +2.5){7} +17.5"));
  EXPECT_THAT(report, testing::ContainsRegex("Sum paid overtime( +2.5){7} +17.5"));
}

// A long work started from the keyboard shows the busy pointer while it
// runs, as one started by the mouse does, and the pointer is back after
// it: an hour typed into a cell is stored by Tab, which leaves the cell, or
// by Return in it, and the store's commit waits for a slow disk.
TEST(ZemtraGui, WorkStartedFromTheKeyboardShowsTheBusyPointer)
{
  ZEMTRA_NEEDS_DISPLAY();
  for (const char* key : {"Tab", "Return"}) {
    SCOPED_TRACE(key);
    ZemtraManagedSession session;
    std::string sheet;
    ASSERT_NO_FATAL_FAILURE(OpenSheetOfRows(session, 1, sheet, true));
    ZemtraClickIn(sheet, 283, 123);
    // The pointer rests over the sheet, beside the rows.
    EXPECT_EQ(0, system("xdotool type 2"));
    EXPECT_EQ(0, system(("xdotool mousemove --window " + sheet + " 300 300 sleep 0.3").c_str()));
    EXPECT_EQ("busy", ZemtraCommandLine(std::string("{ sleep 0.3; xdotool key ") + key + "; } & '" ZEMTRA_BUSY_POINTER "' 10"));
    // Back once the store is done: a pointer that shows no watch for a
    // moment, looked for as long as a busy machine may take.
    bool idle = false;
    for (int look = 0; look < 40 && !idle; look++)
      idle = ZemtraCommandLine("'" ZEMTRA_BUSY_POINTER "' 0.3") == "idle";
    EXPECT_TRUE(idle) << "the pointer is back";
    session.Run().Signal(SIGINT);
    ASSERT_EQ(0, session.Run().WaitForExit());
    EXPECT_THAT(session.dir.Run("-cmd", "lwt 26-51\n").out, testing::ContainsRegex("Sum normal time +1.0 +2.0"));
  }
}

// Tab moves through the buttons of the question an edited report asks
// before it goes, in the order they stand (Save, Discard, Cancel), and
// Return presses the one it reached: Tab twice and Return cancel the close,
// Tab once and Return discard the edit; nothing is saved.
TEST(ZemtraGui, TabMovesThroughTheButtonsOfTheQuestion)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraManagedSession session;
  std::string sheet;
  ASSERT_NO_FATAL_FAILURE(OpenSheetOfRows(session, 1, sheet));
  ZemtraGuiRun& run = session.Run();
  ZemtraClickIn(sheet, 504, 57);
  std::string report = run.WaitForShownWindow("Zemtra text", 20);
  ASSERT_NE("", report) << run.Report();
  ZemtraClickIn(report, 300, 200);
  ASSERT_EQ(0, system("xdotool type --delay 20 'edited'"));
  for (const char* keys : {"Tab Tab", "Tab"}) {
    SCOPED_TRACE(keys);
    ZemtraClickIn(report, 160, 463);
    std::string query = run.WaitForShownWindow("Query", 10);
    ASSERT_NE("", query) << "an edited report asks before it goes";
    ASSERT_EQ(0, system(("xdotool windowactivate --sync " + query).c_str()));
    ZemtraWaitIdle();
    ASSERT_EQ(0, system((std::string("xdotool key --delay 200 ") + keys).c_str()));
    ZemtraScreenshot(query, std::string("query-after-") + (keys[3] ? "two-tabs" : "one-tab"));
    ASSERT_EQ(0, system("xdotool key Return"));
    EXPECT_TRUE(run.WaitUntilGone("Query"));
  }
  EXPECT_TRUE(run.WaitUntilGone("Zemtra text", 10)) << "Discard closed the report";
  run.Signal(SIGINT);
  ASSERT_EQ(0, run.WaitForExit());
  EXPECT_THAT(session.dir.Read("run.log") + run.Out(), Not(HasSubstr("ERROR")));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(session.dir.Path()))
    EXPECT_EQ(std::string::npos, entry.path().string().find("Week_26-51")) << "nothing saved";
}

// A week report that nobody edited closes without a question; an edited one
// asks, Cancel (Escape) keeps it, Revert takes the edit back, and then it
// closes. Nothing is written unless saved.
TEST(ZemtraGui, AnUneditedReportClosesAndRevertTakesEditsBack)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  OrkDString login;
  OrkUtilUserName(login);
  ASSERT_NO_FATAL_FAILURE(Prepare(dir, 1, ProjectsDump(static_cast<const char*>(login), 1, {"261214"}), 1));

  ZemtraGuiRun run(dir, "-lf run.log");
  std::string sheet = ZemtraOpenFirstWeek(run);
  ASSERT_NE("", sheet) << run.Out() << run.Err();
  ZemtraClickIn(sheet, 504, 57);
  std::string report = run.WaitForWindow("Zemtra text");
  ASSERT_NE("", report) << run.Out() << run.Err();
  ZemtraClickIn(report, 160, 463);
  EXPECT_TRUE(run.WaitUntilGone("Zemtra text", 5)) << "an unedited report closes at once";

  ZemtraClickIn(sheet, 504, 57);
  report = run.WaitForWindow("Zemtra text");
  ASSERT_NE("", report);
  ZemtraClickIn(report, 300, 200);
  EXPECT_EQ(0, system("xdotool type --delay 20 'edited'"));
  ZemtraClickIn(report, 160, 463);
  std::string query = run.WaitForWindow("Query", 10);
  ASSERT_NE("", query) << "an edited report asks before it goes";
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + query + " key Escape").c_str()));
  EXPECT_TRUE(run.WaitUntilGone("Query"));
  EXPECT_NE("", run.FindWindow("Zemtra text")) << "Cancel keeps the report";
  ZemtraClickIn(report, 72, 463);
  ZemtraRaisedScreenshot(report, "report-reverted");
  ZemtraClickIn(report, 160, 463);
  EXPECT_TRUE(run.WaitUntilGone("Zemtra text", 5)) << "reverted, it closes at once";
  run.Signal(SIGINT);
  ASSERT_EQ(0, run.WaitForExit());
  EXPECT_THAT(dir.Read("run.log") + run.Out(), Not(HasSubstr("ERROR")));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
    EXPECT_EQ(std::string::npos, entry.path().string().find("Week_26-51")) << "nothing saved";
}

// The window manager's close of the main window closes that window; the
// program goes on while another window is open and ends with the last.
TEST(ZemtraGui, TheProgramEndsWithItsLastWindow)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraGuiRun run(dir, "");
  std::string list = ZemtraOpenWeekList(run);
  ASSERT_NE("", list) << run.Out() << run.Err();
  ASSERT_EQ(0, system(("'" ZEMTRA_WM_CLOSE "' " + ZemtraGuiRun::FindWindow("Zemtra")).c_str()));
  EXPECT_TRUE(run.WaitUntilGone("Zemtra"));
  EXPECT_EQ(-1, run.WaitForExit(2)) << "the week list is still open";
  ASSERT_EQ(0, system(("'" ZEMTRA_WM_CLOSE "' " + list).c_str()));
  EXPECT_EQ(0, run.WaitForExit());
  EXPECT_THAT(run.Out(), HasSubstr("Bye...\n"));
  EXPECT_THAT(run.Out(), testing::Not(HasSubstr("WARNING"))) << "the normal end is quiet";
}

// The log window comes back after the window manager closed it, from the
// development window's Log button and with the next error line; the
// framework's object browser lists scroll to their last entries.
TEST(ZemtraGui, TheLogWindowComesBackAndTheToolListsScroll)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraGuiRun run(dir, "-dev -log -lf run.log");
  std::string log = run.WaitForWindow("Zemtra log");
  ASSERT_NE("", log) << run.Out() << run.Err();
  std::string development = run.WaitForWindow("Zemtra development");
  ASSERT_NE("", development);
  ASSERT_EQ(0, system(("'" ZEMTRA_WM_CLOSE "' " + log).c_str()));
  EXPECT_TRUE(run.WaitUntilGone("Zemtra log"));
  ZemtraClickIn(development, 40, 16);
  log = run.WaitForWindow("Zemtra log", 10);
  ASSERT_NE("", log) << "the Log button opens it again";
  ASSERT_EQ(0, system(("'" ZEMTRA_WM_CLOSE "' " + log).c_str()));
  EXPECT_TRUE(run.WaitUntilGone("Zemtra log"));
  run.Signal(SIGPIPE);
  EXPECT_NE("", run.WaitForWindow("Zemtra log", 10)) << "the next error shows it again";

  // The object browser's four lists are all longer than their windows.
  ZemtraClickIn(development, 60, 136);
  std::string objects = run.WaitForWindow("Zemtra object browser", 10);
  ASSERT_NE("", objects) << run.Out() << run.Err();
  ZemtraWaitIdle();
  ZemtraRaisedScreenshot(objects, "object-browser");
  EXPECT_EQ(4u, ZemtraScrollbarsIn(objects, true, 0, 10000).size()) << "the long lists scroll";
  run.Signal(SIGINT);
  ASSERT_EQ(0, run.WaitForExit());
  EXPECT_THAT(dir.Read("run.log"), HasSubstr("***ERROR: Broken pipe..."));
}

namespace {
// A window's client area on the screen, as xwininfo gives it.
struct Place {
  int x, y, width, height;
};

Place PlaceOf(const std::string& aWindow)
{
  std::string info = ZemtraCommandOutput("xwininfo -id " + aWindow);
  auto value = [&info](const std::string& aKey) { return std::stoi(info.substr(info.find(aKey) + aKey.size())); };
  return {value("Absolute upper-left X:"), value("Absolute upper-left Y:"), value("Width:"), value("Height:")};
}

// The dialog shows over the middle of its window, whole on the screen of
// 1280x1024; the window manager's title bar may push it down a little.
void ExpectOver(const std::string& aDialog, const std::string& aWindow, const char* aWhat)
{
  Place dialog = PlaceOf(aDialog), window = PlaceOf(aWindow);
  EXPECT_NEAR(window.x + window.width / 2, dialog.x + dialog.width / 2, 4) << aWhat;
  EXPECT_NEAR(window.y + window.height / 2, dialog.y + dialog.height / 2, 30) << aWhat;
  EXPECT_GE(dialog.x, 0) << aWhat;
  EXPECT_GE(dialog.y, 0) << aWhat;
  EXPECT_LE(dialog.x + dialog.width, 1280) << aWhat;
  EXPECT_LE(dialog.y + dialog.height, 1024) << aWhat;
}
} // namespace

// Under a window manager, each dialog opens over the middle of the window
// it belongs to, wherever the pointer is: New week over the week list, its
// error over New week, the password dialog over the person editor. The
// refused week stays selected, so the next id typed replaces it; Return
// presses the button that has the keyboard; after a refused password the
// keyboard is in the first field again. The text window (of the phone list)
// keeps a minimum size.
TEST(ZemtraGui, DialogsOpenOverTheirWindowAndTakeTheKeysAsExpected)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraWindowManager manager;
  ASSERT_TRUE(ZemtraWindowManager::IsRunning());
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraGuiRun run(dir, "-lf run.log");
  // Time > Weeks by their underlined letters.
  std::string main = run.WaitForShownWindow("Zemtra");
  ASSERT_NE("", main) << run.Report();
  ASSERT_EQ(0, system(("xdotool windowactivate --sync " + main +
                       " keydown alt sleep 0.1 key t sleep 0.1 keyup alt sleep 0.5 key w").c_str()));
  std::string list = run.WaitForShownWindow("Zemtra weeks", 10);
  ASSERT_NE("", list) << run.Report();
  ASSERT_EQ(0, system(("xdotool windowmove --sync " + list + " 600 300").c_str()));
  ZemtraClickIn(list, 265, 121);
  std::string offer = run.WaitForShownWindow("New week", 10);
  ASSERT_NE("", offer) << run.Report();
  ExpectOver(offer, list, "New week");
  ZemtraClickIn(offer, 90, 228);
  ASSERT_EQ(0, system("xdotool type --delay 40 abc"));
  ZemtraClickIn(offer, 40, 288);
  std::string error = run.WaitForShownWindow("Error", 10);
  ASSERT_NE("", error) << "abc is refused";
  ExpectOver(error, offer, "the error");
  ZemtraScreenshot("root", "dialogs-over-their-window");
  ASSERT_EQ(0, system(("xdotool windowactivate --sync " + error + " key Return").c_str()));
  EXPECT_TRUE(run.WaitUntilGone("Error"));
  ASSERT_EQ(0, system("xdotool type --delay 40 27-01 && xdotool key Return"));
  EXPECT_EQ("", run.WaitForShownWindow("Error", 2)) << "27-01 replaced abc";

  // Persons > My data by their letters; Tab from the last field, Right to
  // Change password...
  ASSERT_EQ(0, system(("xdotool windowactivate --sync " + main +
                       " keydown alt sleep 0.1 key p sleep 0.1 keyup alt sleep 0.5 key m").c_str()));
  std::string person = run.WaitForShownWindow("Zemtra person", 10);
  ASSERT_NE("", person) << run.Report();
  ZemtraClickIn(person, 345, 238);
  ASSERT_EQ(0, system("xdotool key Tab sleep 0.3 key Right sleep 0.3 key Return"));
  std::string password = run.WaitForShownWindow("Zemtra password", 10);
  ASSERT_NE("", password) << "Return pressed the button";
  ExpectOver(password, person, "the password dialog");
  ZemtraClickIn(password, 215, 22);
  ASSERT_EQ(0, system("xdotool type --delay 40 one && xdotool key Tab && xdotool type --delay 40 two"));
  ZemtraClickIn(password, 34, 97);
  error = run.WaitForShownWindow("Error", 10);
  ASSERT_NE("", error) << "the two passwords differ";
  ASSERT_EQ(0, system(("xdotool windowactivate --sync " + error + " key Return").c_str()));
  EXPECT_TRUE(run.WaitUntilGone("Error"));
  ASSERT_EQ(0, system("xdotool type --delay 40 same"));
  // A password field shows a star per character and holds nothing to select.
  EXPECT_TRUE(ZemtraShowsText(dir, password, "****")) << "the first field has the keyboard";
  ASSERT_EQ(0, system("xdotool key Tab && xdotool type --delay 40 same"));
  ZemtraClickIn(password, 34, 97);
  EXPECT_TRUE(run.WaitUntilGone("Zemtra password")) << "typed into the first field, the change is stored";

  ZemtraClickIn(person, 128, 364);
  std::string text = run.WaitForShownWindow("Zemtra text", 10);
  ASSERT_NE("", text) << run.Report();
  EXPECT_THAT(ZemtraCommandOutput("xprop -id " + text + " WM_NORMAL_HINTS"),
              HasSubstr("program specified minimum size: 400 by 200"));
  run.Signal(SIGINT);
  ASSERT_EQ(0, run.WaitForExit());
  EXPECT_THAT(run.Err(), Not(HasSubstr("Sanitizer")));
  ZemtraResult weeks = dir.Run("-cmd", "lw\n");
  EXPECT_THAT(weeks.out, HasSubstr("tyk> 27-01\n")) << weeks.out;
}

// With access control on, a login outside the groups that may open the
// person list is refused it from the main window's menu in the error
// dialog over the main window, not over the menu's shell, which is gone.
TEST(ZemtraGui, AnAccessRefusalFromAMenuOpensOverTheMainWindow)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraOpenAtStart(dir, {{"WexWrpSettings", "WexSettingsTool"}});
  {
    ZemtraGuiRun run(dir, "-dev");
    std::string settings = run.WaitForWindow("Zemtra settings");
    ASSERT_NE("", settings) << run.Report();
    ZemtraClickIn(settings, 20, 18);
    run.Signal(SIGINT);
    ASSERT_EQ(0, run.WaitForExit());
  }
  std::ofstream(dir.File("others.td"))
    << "% Group: WexAdministrators { Comment = \"Administrators\"; UserId = \"someone-else\"; }\n";
  ASSERT_EQ(0, dir.Run("-compile others.td").exitStatus);
  ZemtraWindowManager manager;
  ASSERT_TRUE(ZemtraWindowManager::IsRunning());
  ZemtraGuiRun run(dir, "-lf run.log");
  std::string main = run.WaitForShownWindow("Zemtra");
  ASSERT_NE("", main) << run.Report();
  ASSERT_EQ(0, system(("xdotool windowmove --sync " + main + " 500 400").c_str()));
  // Persons > All persons by their underlined letters.
  ASSERT_EQ(0, system(("xdotool windowactivate --sync " + main +
                       " keydown alt sleep 0.1 key p sleep 0.1 keyup alt sleep 0.5 key a").c_str()));
  std::string error = run.WaitForShownWindow("Error", 10);
  ASSERT_NE("", error) << run.Report();
  ZemtraScreenshot("root", "access-refused-from-menu");
  ExpectOver(error, main, "the refusal");
  ASSERT_EQ(0, system(("xdotool windowactivate --sync " + error + " key Return").c_str()));
  EXPECT_TRUE(run.WaitUntilGone("Error"));
  run.Signal(SIGINT);
  EXPECT_EQ(0, run.WaitForExit());
}

// The week list's user field is tall enough for the letters below the line:
// "gypsy" typed into it shows whole, as xmessage draws it in the same font.
// Open with no week selected does nothing, as Delete does: no log window
// with an error comes.
TEST(ZemtraGui, TheWeekListShowsItsUserWholeAndOpensNothingWithoutASelection)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraWindowManager manager;
  ASSERT_TRUE(ZemtraWindowManager::IsRunning());
  ZemtraGuiRun run(dir, "-lf run.log");
  std::string list = ZemtraOpenManagedWeekList(run);
  ASSERT_NE("", list) << run.Report();
  // Open, then Delete, of a list without weeks.
  ZemtraClickIn(list, 265, 83);
  ZemtraClickIn(list, 265, 159);
  EXPECT_EQ("", run.WaitForShownWindow("Zemtra log", 2));
  EXPECT_EQ("", run.FindShownWindow("Error"));
  EXPECT_THAT(dir.Read("run.log"), Not(HasSubstr("ERROR")));
  ZemtraClickIn(list, 150, 25);
  // The cursor goes before a blank ahead of the text, where it covers no
  // letter.
  ASSERT_EQ(0, system("xdotool key End shift+Home type --delay 40 ' gypsy' && xdotool key Home"));
  ZemtraRaisedScreenshot(list, "week-list-user-gypsy");
  EXPECT_TRUE(ZemtraShowsText(dir, list, "gypsy"));
  run.Signal(SIGKILL);
  run.WaitForExit();
}

// File > Exit ends the program with every window, the week list open
// beside the main window, in order.
TEST(ZemtraGui, FileExitEndsTheProgramWithAllItsWindows)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraWindowManager manager;
  ASSERT_TRUE(ZemtraWindowManager::IsRunning());
  ZemtraGuiRun run(dir, "-lf run.log");
  ASSERT_NE("", ZemtraOpenManagedWeekList(run)) << run.Report();
  std::string main = run.WaitForShownWindow("Zemtra");
  ASSERT_EQ(0, system(("xdotool windowactivate --sync " + main +
                       " keydown alt sleep 0.1 key f sleep 0.1 keyup alt sleep 0.5 key x").c_str()));
  EXPECT_EQ(0, run.WaitForExit()) << run.Report();
  EXPECT_THAT(run.Out(), HasSubstr("Bye..."));
  EXPECT_FALSE(dir.Exists("tramvok.lock"));
  EXPECT_THAT(dir.Read("run.log"), Not(HasSubstr("ERROR")));
}
