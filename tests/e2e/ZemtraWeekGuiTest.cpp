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

#include <regex>
#include <set>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {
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

void Type(const std::string& aWindow, int aX, int aY, const std::string& aText)
{
  ZemtraClickIn(aWindow, aX, aY);
  if (!aText.empty()) {
    EXPECT_EQ(0, system(("xdotool type --delay 40 '" + aText + "'").c_str()));
  }
  EXPECT_EQ(0, system("xdotool key Tab"));
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
}
} // namespace

TEST(ZemtraGui, TheWeekSheetKeepsExactlyWhatWasTyped)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  OrkDString login;
  OrkUtilUserName(login);
  // Three projects open to the user, one commented record on the first.
  std::ofstream(dir.File("fixture.dmp"))
    << "%TramvokDump {\n %Projects {\n"
    << "  %TykMdlProject : \"P1\" { %Resources { %TykMdlResource { ResourceId = \"" << login << "\"; } }\n"
    << "   %TimRecs { %TykMdlTimeRec { TheDate = \"261215\"; TheType = \"n\"; TheHours = 75; TheUser = \"" << login
    << "\"; TheComment = \"met X\"; } } }\n"
    << "  %TykMdlProject : \"P2\" { %Resources { %TykMdlResource { ResourceId = \"" << login << "\"; } } }\n"
    << "  %TykMdlProject : \"P3\" { %Resources { %TykMdlResource { ResourceId = \"" << login << "\"; } } }\n"
    << " }\n}\n";
  ZemtraResult prepared = dir.Run("-cmd", "rp P1 \"First project\"\nrp P2 \"Second project\"\n"
                                          "rp P3 \"Third project\"\nload fixture.dmp\n");
  ASSERT_EQ(0, prepared.exitStatus) << prepared.out << prepared.err;
  ASSERT_THAT(prepared.out, HasSubstr("1 time records loaded."));

  ZemtraGuiRun run(dir, "-lf run.log");
  std::string main = run.WaitForWindow("Zemtra");
  ASSERT_NE("", main) << run.Out() << run.Err();
  ZemtraClickIn(main, 60, 14);
  EXPECT_EQ(0, system("xdotool mousemove --sync 67 41 click 1"));
  std::string list = run.WaitForWindow("Zemtra weeks");
  ASSERT_NE("", list) << run.Out() << run.Err();
  ZemtraClickIn(list, 40, 80);
  EXPECT_EQ(0, system(("xdotool mousemove --sync --window " + list + " 40 80 click --repeat 2 --delay 80 1").c_str()));
  std::string sheet = run.WaitForWindow("Zemtra week");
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
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ZemtraScreenshot(sheet, "week-sheet");

  // Button 3 on a cell with hours opens its record.
  EXPECT_EQ(0, system(("xdotool mousemove --sync --window " + sheet + " " + std::to_string(CellX(0)) + " " +
                       std::to_string(CellY(1, 0)) + " click 3").c_str()));
  std::string record = run.WaitForWindow("Zemtra time record");
  ASSERT_NE("", record) << run.Out() << run.Err();
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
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
  EXPECT_EQ(0, system(("xdotool windowraise " + list).c_str()));
  std::this_thread::sleep_for(std::chrono::milliseconds(1000));
  ZemtraScreenshot(list, "week-list");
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
  OrkStatus status;
  ASSERT_TRUE(TykTimeDB.OpenDB(dir.File("tramvok").c_str(), status));
  TykSetCurrentUser(login);
  {
    TykTimeDB.StartTransaction();
    OrkDate monday;
    TykMdlWeekOrkHandle week;
    ASSERT_TRUE(TykWeekIdToDate("26-51", monday));
    ASSERT_TRUE(TykMdlWeek::FindWeek(monday, week, false));
    OrkDString wednesday, other;
    week->DayComment(3, wednesday);
    week->DayComment(4, other);
    EXPECT_STREQ("met the customer", wednesday);
    EXPECT_STREQ("", other);
    ASSERT_TRUE(TykWeekIdToDate("26-52", monday));
    ASSERT_TRUE(TykMdlWeek::FindWeek(monday, week, false));
    EXPECT_FALSE(week->CanDelete()) << "the rows were copied";
    TykTimeDB.CommitTransaction();
  }
  TykTimeDB.Close();
  TykSetCurrentUser("");
}
