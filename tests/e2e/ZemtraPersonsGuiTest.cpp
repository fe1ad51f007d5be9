// The person, project, report and transfer windows under the real program:
// what is typed and clicked there ends in the database, the reports, the
// ten-day form, the web login and the export file.
#include "ZemtraGui.h"

#include "OrkDatabase.h"
#include "OrkStatus.h"
#include "TykMdlSetup.h"
#include "TykUtil.h"

#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <utility>
#include <vector>

using testing::HasSubstr;
using testing::Not;

namespace {
std::string Login() { return ZemtraLogin(); }

// Replaces the text of the field at the place and leaves the field.
void TypeInto(const std::string& aWindow, int aX, int aY, const std::string& aText)
{
  ZemtraClickIn(aWindow, aX, aY);
  ASSERT_EQ(0, system("xdotool key End shift+Home"));
  ASSERT_EQ(0, system(("xdotool type --delay 20 '" + aText + "'").c_str()));
  ASSERT_EQ(0, system("xdotool key Tab"));
  ZemtraWaitIdle();
}

// Opens the editor of a list's row by a double click on it; the editor's
// window, or "" (a failure with the program's output) when none comes.
std::string OpenRow(ZemtraGuiRun& aRun, const char* aList, int aRowY, const char* aEditor)
{
  std::string list = aRun.WaitForWindow(aList);
  EXPECT_NE("", list) << aRun.Out() << aRun.Err();
  std::string editor = ZemtraDoubleClickOpens(aRun, list, 60, aRowY, aEditor);
  ZemtraWaitIdle();
  EXPECT_NE("", editor) << aRun.Out() << aRun.Err();
  return editor;
}

// The person "carl", made from the person list, in the editor opened on
// the list's row; the editor, or "".
std::string NewPerson(const ZemtraDataDir& aDir, ZemtraGuiRun& aRun, const std::string& aPersons)
{
  ZemtraClickIn(aPersons, 30, 18);
  std::string added = aRun.WaitForWindow("Zemtra new person");
  EXPECT_NE("", added);
  ZemtraRaisedScreenshot(added, "NewPersonDialog");
  EXPECT_EQ(0, system("xdotool type carl && xdotool key Return"));
  EXPECT_TRUE(aRun.WaitUntilGone("Zemtra new person")) << "the dialog closes once the person is there";
  // A busy machine redraws the list late: the new person is opened once
  // the list shows it.
  ZemtraSoonShowsText(aDir, aPersons, "carl");
  ZemtraRaisedScreenshot(aPersons, "PersonList");
  return OpenRow(aRun, "Zemtra persons", 63, "Zemtra person");
}

// The whole database as the command mode dumps it, without the line that
// dates the dump.
std::string Dump(const ZemtraDataDir& aDir)
{
  ZemtraResult dumped = aDir.Run("-cmd", "dump whole.dmp\n");
  EXPECT_EQ(0, dumped.exitStatus) << dumped.out << dumped.err;
  std::string text = aDir.Read("whole.dmp");
  size_t date = text.find("// Date");
  if (date != std::string::npos)
    text.erase(date, text.find('\n', date) - date);
  return text;
}

// The login with hours on P1 on the first and the last day of March 1999
// and on the first of April, and a comment on the last day of March.
std::string HoursDump()
{
  auto record = [](const char* aDate, int aTenths) {
    return std::string("            %TykMdlTimeRec\n            {\n               TheDate = \"") + aDate +
           "\";\n               TheType = \"n\";\n               TheHours = " + std::to_string(aTenths) +
           ";\n               TheUser = \"" + Login() + "\";\n            }\n";
  };
  return "%TramvokDump\n{\n   %Persons\n   {\n      %TykMdlPerson : \"" + Login() +
         "\"\n      {\n         FirstName = \"Ann\";\n      }\n   }\n   %Projects\n   {\n"
         "      %TykMdlProject : \"P1\"\n      {\n         TheDescription = \"Website\";\n"
         "         %Resources\n         {\n            %TykMdlResource\n            {\n"
         "               ResourceId = \"" + Login() + "\";\n               NormalRate = 100;\n"
         "               OvertimeRate = 150;\n               ClosedFlag = 0;\n            }\n         }\n"
         "         %TimRecs\n         {\n" + record("990301", 25) + record("990331", 75) + record("990401", 10) +
         "         }\n      }\n   }\n}\n";
}

void LoadHours(const ZemtraDataDir& aDir)
{
  aDir.PrepareAll();
  std::ofstream(aDir.File("hours.dmp")) << HoursDump();
  ZemtraResult loaded = aDir.Run("-cmd", "load hours.dmp\n");
  ASSERT_THAT(loaded.out, HasSubstr("3 time records loaded.")) << loaded.out << loaded.err;
}

void Stop(ZemtraGuiRun& aRun)
{
  aRun.Signal(SIGINT);
  EXPECT_EQ(0, aRun.WaitForExit()) << aRun.Err();
}
} // namespace

// A person and a project with the person as resource are made in the
// editors; the person's new password then logs in through the web.
TEST(ZemtraGui, APersonAndAProjectAreMadeInTheEditors)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraOpenAtStart(dir, {{"TykWrpLibPerson", "TykPersonListTool"}, {"TykWrpLibProject", "TykProjectListTool"}});
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string persons = run.WaitForWindow("Zemtra persons");
  ASSERT_NE("", persons) << run.Out() << run.Err();

  std::string person = NewPerson(dir, run, persons);
  ASSERT_NE("", person);
  TypeInto(person, 340, 20, "Carl");
  TypeInto(person, 340, 58, "Clerk");
  TypeInto(person, 340, 130, "carl@example.org");
  ZemtraClickIn(person, 167, 280);
  std::string passwd = run.WaitForWindow("Zemtra password");
  ASSERT_NE("", passwd);
  TypeInto(passwd, 220, 20, "webpass1");
  TypeInto(passwd, 220, 57, "webpass2");
  ZemtraClickIn(passwd, 32, 97);
  std::string error = run.WaitForWindow("Error");
  ASSERT_NE("", error) << "two different passwords are refused";
  ZemtraRaisedScreenshot(error, "PasswordRefused");
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + error + " key Return").c_str()));
  ASSERT_NE("", run.WaitForWindow("Zemtra password", 2)) << "the dialog stays open for another try";
  // The refused texts went with the refusal: both are typed again.
  TypeInto(passwd, 220, 20, "webpass1");
  TypeInto(passwd, 220, 57, "webpass1");
  ZemtraRaisedScreenshot(passwd, "PasswordDialog");
  ZemtraClickIn(passwd, 32, 97);
  EXPECT_TRUE(run.WaitUntilGone("Zemtra password")) << "the dialog closes after the change";
  ZemtraClickIn(person, 55, 280);
  ZemtraRaisedScreenshot(person, "PersonEditor");

  std::string projects = run.WaitForWindow("Zemtra projects");
  ASSERT_NE("", projects);
  ZemtraClickIn(projects, 30, 18);
  ASSERT_NE("", run.WaitForWindow("Zemtra new project"));
  ASSERT_EQ(0, system("xdotool type P1 && xdotool key Return"));
  EXPECT_TRUE(run.WaitUntilGone("Zemtra new project"));
  std::string project = OpenRow(run, "Zemtra projects", 63, "Zemtra project");
  ASSERT_NE("", project);
  TypeInto(project, 415, 74, "Website");
  ZemtraClickIn(project, 50, 497);
  std::string admit = run.WaitForWindow("Zemtra admit person");
  ASSERT_NE("", admit);
  ASSERT_EQ(0, system("xdotool type carl && xdotool key Return"));
  // The login field starts empty again: the next login is not appended. The
  // maker of the project, who made it in the window, is its resource already.
  ASSERT_EQ(0, system(("xdotool type " + ZemtraLogin() + " && xdotool key Return").c_str()));
  std::string included = run.WaitForWindow("Error", 10);
  ASSERT_NE("", included) << "the maker of a project is its resource";
  EXPECT_TRUE(ZemtraShowsText(dir, included, ZemtraLogin() + " is already a resource of this project."));
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + included + " key Return").c_str()));
  EXPECT_TRUE(run.WaitUntilGone("Error"));
  ZemtraRaisedScreenshot(admit, "AdmitPersonDialog");
  ZemtraClickIn(admit, 255, 288);
  EXPECT_TRUE(run.WaitUntilGone("Zemtra admit person"));
  // A busy machine adds the admitted person's row late: its rates are typed
  // once the editor shows it.
  ZemtraSoonShowsText(dir, project, "carl");
  // Its row is the second, under the maker's.
  TypeInto(project, 150, 309, "95");
  TypeInto(project, 225, 309, "140");
  ZemtraRaisedScreenshot(project, "ProjectEditor");
  ZemtraRaisedScreenshot(projects, "ProjectList");
  Stop(run);
  EXPECT_THAT(dir.Read("run.log"), Not(HasSubstr("ERROR")));

  std::string dump = Dump(dir);
  EXPECT_THAT(dump, HasSubstr("%TykMdlPerson : \"carl\"\n      {\n         FirstName = \"Carl\";\n"
                              "         Surname = \"Clerk\";\n"));
  EXPECT_THAT(dump, HasSubstr("EmailAddress = \"carl@example.org\";"));
  EXPECT_THAT(dump, HasSubstr("CGIFlag = 1;"));
  EXPECT_THAT(dump, HasSubstr("TheDescription = \"Website\";"));
  EXPECT_THAT(dump, HasSubstr("ResourceId = \"carl\";\n               NormalRate = 95;\n"
                              "               OvertimeRate = 140;"));
  EXPECT_THAT(dump, HasSubstr("ResourceId = \"" + ZemtraLogin() + "\";"));
  EXPECT_EQ("Zemtra Main Menu", ZemtraWebLoginTitle(dir, "carl", "webpass1"));
  EXPECT_EQ("Login to Zemtra", ZemtraWebLoginTitle(dir, "carl", "webpass2"));
}

// A login names files: the person list admits none a system login could not
// be. The error dialog says why, the new-person dialog stays for another
// try, and nothing is made.
TEST(ZemtraGui, ThePersonListRefusesALoginNoSystemCouldHave)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraOpenAtStart(dir, {{"TykWrpLibPerson", "TykPersonListTool"}});
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string persons = run.WaitForWindow("Zemtra persons");
  ASSERT_NE("", persons) << run.Out() << run.Err();
  ZemtraClickIn(persons, 30, 18);
  std::string added = run.WaitForWindow("Zemtra new person");
  ASSERT_NE("", added);
  ASSERT_EQ(0, system("xdotool type 'x/../y' && xdotool key Return"));
  std::string error = run.WaitForWindow("Error");
  ASSERT_NE("", error) << "the login is refused";
  EXPECT_TRUE(ZemtraShowsText(dir, error, "Login \"x/../y\" refused"));
  ZemtraRaisedScreenshot(error, "LoginRefused");
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + error + " key Return").c_str()));
  EXPECT_NE("", run.WaitForWindow("Zemtra new person", 2)) << "the dialog stays open for another try";
  Stop(run);
  EXPECT_THAT(Dump(dir), Not(HasSubstr("x/../y")));
}

// Twenty projects: "All projects" scrolls to the last from the keyboard,
// whose description then shows below the list; Delete deletes it, and
// nothing else.
TEST(ZemtraGui, TheProjectListReachesItsLastProject)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::string commands;
  for (char letter = 'A'; letter <= 'T'; letter++)
    commands += std::string("rp P") + letter + " \"Project " + letter + "\"\n";
  ASSERT_EQ(0, dir.Run("-cmd", commands).exitStatus);
  ZemtraOpenAtStart(dir, {{"TykWrpLibProject", "TykProjectListTool"}});
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string projects = run.WaitForWindow("Zemtra projects");
  ASSERT_NE("", projects) << run.Out() << run.Err();
  ZemtraClickIn(projects, 60, 68);
  EXPECT_EQ(0, system("xdotool key ctrl+End space"));
  ZemtraWaitIdle();
  ZemtraRaisedScreenshot(projects, "ProjectListEnd");
  EXPECT_TRUE(ZemtraShowsText(dir, projects, "Project T"));
  ZemtraClickIn(projects, 71, 363);
  Stop(run);
  EXPECT_THAT(dir.Read("run.log"), Not(HasSubstr("ERROR")));

  std::string dump = Dump(dir);
  EXPECT_THAT(dump, Not(HasSubstr("\"PT\""))) << "the last project is gone";
  EXPECT_THAT(dump, HasSubstr("\"PS\"")) << "the one before stays";
}

// The selection dialogs take their text as every field does: in a UTF-8
// locale a character ISO-8859-1 lacks is refused in the error dialog by its
// code, the text stays to be mended, and nothing is made.
TEST(ZemtraGui, TheNewItemDialogsRefuseATextALoadRefuses)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  const std::string before = Dump(dir);
  ZemtraOpenAtStart(dir, {{"TykWrpLibPerson", "TykPersonListTool"}, {"TykWrpLibProject", "TykProjectListTool"}});
  setenv("LC_ALL", "C.UTF-8", 1);
  {
    ZemtraGuiRun run(dir, "-dev -lf run.log");
    const struct {
      const char* list;
      const char* dialog;
      const char* typed;
    } cases[] = {{"Zemtra projects", "Zemtra new project", "P\xe2\x82\xac" "1"},
                 {"Zemtra persons", "Zemtra new person", "a\xe2\x82\xac" "b"}};
    for (const auto& c : cases) {
      std::string list = run.WaitForWindow(c.list);
      ASSERT_NE("", list) << run.Out() << run.Err();
      ZemtraClickIn(list, 30, 18);
      std::string dialog = run.WaitForWindow(c.dialog);
      ASSERT_NE("", dialog) << c.dialog;
      ZemtraTypeText(c.typed);
      ASSERT_EQ(0, system("xdotool key Return"));
      std::string error = run.WaitForWindow("Error", 10);
      ASSERT_NE("", error) << c.dialog;
      ZemtraRaisedScreenshot(error, std::string("NewItemRefused-") + c.dialog);
      EXPECT_TRUE(ZemtraShowsText(dir, error, "Text refused: U+20AC is not a character of ISO-8859-1")) << c.dialog;
      ASSERT_EQ(0, system(("xdotool windowfocus --sync " + error + " key Return").c_str()));
      EXPECT_TRUE(run.WaitUntilGone("Error"));
      EXPECT_NE("", run.FindWindow(c.dialog)) << "the dialog stays for the text to be mended";
      ASSERT_EQ(0, system("xdotool key Escape"));
      run.WaitUntilGone(c.dialog);
    }
    Stop(run);
  }
  unsetenv("LC_ALL");
  EXPECT_EQ(before, Dump(dir)) << "no project and no person made";
}

namespace {
// Saves the text window's report and waits for its file; the file's text.
std::string SaveReport(const ZemtraGuiRun& aRun, const ZemtraDataDir& aDir, const std::string& aFile,
                       const std::string& aShot)
{
  std::string text = aRun.WaitForWindow("Zemtra text");
  EXPECT_NE("", text) << aRun.Out() << aRun.Err();
  if (text.empty())
    return "";
  ZemtraRaisedScreenshot(text, aShot);
  ZemtraClickIn(text, 22, 463);
  for (int i = 0; i < 30 && !aDir.Exists(aFile); i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ZemtraClickIn(text, 150, 463);
  return aDir.Read(aFile);
}
} // namespace

// The person and project reports of a period whose last day has hours hold
// those hours; the ten-day form of that decenal is saved as PostScript that
// Ghostscript renders.
TEST(ZemtraGui, ReportsAndTheTenDayFormHoldTheLastDaysHours)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  LoadHours(dir);
  ZemtraOpenAtStart(dir, {{"TykWrpRptPerson", "TykPersonReportsTool"},
                    {"TykWrpRptProject", "TykProjectReportsTool"},
                    {"TykWrpRptDecenal", "TykDecenalTool"}});
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string persons = run.WaitForWindow("Zemtra person reports");
  ASSERT_NE("", persons) << run.Out() << run.Err();
  TypeInto(persons, 145, 20, "990301");
  TypeInto(persons, 240, 20, "990331");
  ZemtraRaisedScreenshot(persons, "PersonReportsWindow");
  ZemtraClickIn(persons, 52, 62);
  std::string report = SaveReport(run, dir, "Users_990301-990331.rpt", "PersonReports");
  EXPECT_THAT(report, HasSubstr("Total                                         10.0"));
  EXPECT_THAT(report, Not(HasSubstr("11.0")));

  std::string projects = run.WaitForWindow("Zemtra project reports");
  ASSERT_NE("", projects);
  TypeInto(projects, 145, 20, "990301");
  TypeInto(projects, 240, 20, "990331");
  ZemtraClickIn(projects, 55, 62);
  report = SaveReport(run, dir, "Projects_990301-990331.rpt", "ProjectReports");
  EXPECT_THAT(report, HasSubstr("Website"));
  EXPECT_THAT(report, HasSubstr("10.0"));
  EXPECT_THAT(report, Not(HasSubstr("11.0")));

  std::string form = run.WaitForWindow("Zemtra ten-day form");
  ASSERT_NE("", form);
  TypeInto(form, 240, 20, "99");
  TypeInto(form, 240, 58, "3");
  TypeInto(form, 240, 95, "3");
  ZemtraRaisedScreenshot(form, "TenDayWindow");
  ZemtraClickIn(form, 28, 133);
  EXPECT_THAT(SaveReport(run, dir, "dec_99_03_03.rpt", "TenDayText"), HasSubstr("7.5"));
  ZemtraClickIn(form, 72, 133);
  std::string info = run.WaitForWindow("Information");
  ASSERT_NE("", info) << run.Out() << run.Err();
  ZemtraRaisedScreenshot(info, "TenDaySaved");
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + info + " key Return").c_str()));
  Stop(run);

  ASSERT_TRUE(dir.Exists("dec_99_03_03.ps"));
  std::string rendered = ZemtraCommandOutput("cd '" + dir.Path() + "' && gs -q -dBATCH -dNOPAUSE -dSAFER "
                                             "-sDEVICE=png16m -r60 -sOutputFile=decenal.png dec_99_03_03.ps 2>&1; "
                                             "echo status=$?");
  EXPECT_EQ("status=0\n", rendered);
  EXPECT_TRUE(dir.Exists("decenal.png"));
  std::filesystem::copy_file(dir.File("decenal.png"), std::string(ZEMTRA_BUILD_DIR) + "/screenshots/TenDayForm.png",
                             std::filesystem::copy_options::overwrite_existing);
}

// An export aimed at the time database's own data file is refused with
// the error dialog; the database keeps its hours.
TEST(ZemtraGui, AnExportOverTheDatabaseIsRefused)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  LoadHours(dir);
  ZemtraOpenAtStart(dir, {{"TykWrpExport", "TykExportTool"}});
  dir.Run("-cmd", "dump before.dmp\n");
  {
    ZemtraGuiRun run(dir, "-dev -lf run.log");
    std::string exporter = run.WaitForWindow("Zemtra export");
    ASSERT_NE("", exporter) << run.Out() << run.Err();
    TypeInto(exporter, 190, 20, dir.File("tramvok.db"));
    ZemtraClickIn(exporter, 28, 273);
    std::string error = run.WaitForWindow("Error", 10);
    EXPECT_NE("", error) << "the refused export is told";
    if (!error.empty())
      ZemtraRaisedScreenshot(error, "ExportOverTheDatabaseRefused");
    Stop(run);
  }
  dir.Run("-cmd", "dump after.dmp\n");
  EXPECT_EQ(ZemtraDumpBody(dir.File("before.dmp")), ZemtraDumpBody(dir.File("after.dmp")));
}

// What the export window writes, the import window of a fresh data
// directory reads back: both databases then dump the same, day notes, a
// week defined without hours and the time-off project included. The import
// window's Log button brings the log window back.
TEST(ZemtraGui, AnExportIsImportedIntoAFreshDataDirectory)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir from;
  LoadHours(from);
  std::ofstream(from.File("extras.dmp"))
    << "%TramvokDump\n{\n   %Annotations : \"" + Login() + "\"\n   {\n      %TykMdlAnnotation : \"990331\"\n"
       "      {\n         Remark = \"Last day\";\n      }\n   }\n   %Weeks : \"" + Login() + "\"\n   {\n"
       "      %TykMdlWeek : \"99-20\"\n      {\n      }\n   }\n"
       "   %Settings\n   {\n      TimeOffProject = \"P1\";\n   }\n}\n";
  ASSERT_EQ(0, from.Run("-cmd", "load extras.dmp\n").exitStatus);
  std::string before = Dump(from);
  for (const char* held : {"Remark = \"Last day\";", "%TykMdlWeek : \"99-20\"", "TimeOffProject = \"P1\";"})
    ASSERT_THAT(before, HasSubstr(held));
  ZemtraOpenAtStart(from, {{"TykWrpExport", "TykExportTool"}});
  std::string file = from.File("all.zme");
  {
    ZemtraGuiRun run(from, "-dev -lf run.log");
    std::string exporter = run.WaitForWindow("Zemtra export");
    ASSERT_NE("", exporter) << run.Out() << run.Err();
    TypeInto(exporter, 190, 20, file);
    ZemtraClickIn(exporter, 28, 273);
    std::string confirmed = run.WaitForWindow("Information", 10);
    EXPECT_NE("", confirmed) << "the written export is confirmed";
    if (!confirmed.empty())
      ZemtraRaisedScreenshot(confirmed, "ExportConfirmed");
    ZemtraRaisedScreenshot(exporter, "ExportWindow");
    Stop(run);
  }
  ASSERT_TRUE(from.Exists("all.zme"));
  EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
            std::filesystem::status(file).permissions())
    << "an export holds password hashes";

  ZemtraDataDir to;
  to.PrepareAll();
  ZemtraOpenAtStart(to, {{"TykWrpImport", "TykImportTool"}});
  {
    ZemtraGuiRun run(to, "-dev -lf run.log");
    std::string importer = run.WaitForWindow("Zemtra import");
    ASSERT_NE("", importer) << run.Out() << run.Err();
    ZemtraRaisedScreenshot(importer, "ImportWindow");
    ASSERT_NO_FATAL_FAILURE(ZemtraImportFile(run, importer, file));
    for (int i = 0; i < 50 && to.Read("run.log").find("Create project: P1") == std::string::npos; i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The import window's Log button opens the log window, also after the
    // window manager closed it.
    for (int time = 0; time < 2; time++) {
      ZemtraClickIn(importer, 99, 45);
      std::string logWindow = run.WaitForWindow("Zemtra log", 10);
      ASSERT_NE("", logWindow) << "the Log button opens the log window, time " << time;
      ASSERT_EQ(0, system(("'" ZEMTRA_WM_CLOSE "' " + logWindow).c_str()));
      EXPECT_TRUE(run.WaitUntilGone("Zemtra log"));
    }
    Stop(run);
  }
  std::string log = to.Read("run.log");
  EXPECT_THAT(log, HasSubstr("Import file: " + file));
  EXPECT_THAT(log, HasSubstr("Create project: P1"));
  EXPECT_EQ(Dump(from), Dump(to));
}

namespace {
// The error dialog that a refused input brings, answered; the field then
// shows the stored value again (the screenshot shows it).
void ExpectRefused(const ZemtraGuiRun& aRun, const std::string& aWindow, const std::string& aWhat)
{
  // The field left with Tab is not clicked next: Motif keeps the focus it
  // gave to the following field while the dialog was up.
  std::string error = aRun.WaitForWindow("Error", 10);
  ASSERT_NE("", error) << aWhat << " is refused with a message";
  ZemtraRaisedScreenshot(error, "Refused-" + aWhat);
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + error + " key Return").c_str()));
  EXPECT_TRUE(aRun.WaitUntilGone("Error")) << aWhat;
  ZemtraRaisedScreenshot(aWindow, "RefusedThen-" + aWhat);
}

// Types into the dialog under the pointer and gives the text with Return.
void TypeInDialog(const std::string& aDialog, const std::string& aText)
{
  EXPECT_EQ(0, system(("xdotool mousemove --sync --window " + aDialog + " 90 10 type '" + aText + "'").c_str()));
  EXPECT_EQ(0, system("xdotool key Return"));
}
} // namespace

// Every editor field that cannot take a text says so and keeps the stored
// value: a rate or customer number that is no whole number, a time-off
// project that does not exist, an unknown login to admit, a month 13 and a
// decenal 4 of the ten-day form, and a project id that differs from one in
// use only by a blank.
TEST(ZemtraGui, RefusedInputIsSaidAndTheStoredValueStays)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  ASSERT_NO_FATAL_FAILURE(LoadHours(dir));
  ZemtraOpenAtStart(dir, {{"TykWrpLibProject", "TykProjectListTool"},
                    {"TykWrpSetup", "TykSetupTool"},
                    {"TykWrpRptDecenal", "TykDecenalTool"}});
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string projects = run.WaitForWindow("Zemtra projects");
  std::string setup = run.WaitForWindow("Zemtra setup");
  std::string decenal = run.WaitForWindow("Zemtra ten-day form");
  ASSERT_NE("", projects) << run.Out() << run.Err();
  ASSERT_NE("", setup);
  ASSERT_NE("", decenal);

  TypeInto(setup, 230, 25, "P1");
  EXPECT_EQ("", run.WaitForWindow("Error", 2)) << "a project that exists is taken";
  struct Case {
    const std::string& window;
    int x, y;
    const char* text;
    const char* what;
  };
  auto refuse = [&run](std::initializer_list<Case> aCases) {
    for (const Case& c : aCases) {
      TypeInto(c.window, c.x, c.y, c.text);
      ExpectRefused(run, c.window, c.what);
    }
  };
  refuse({{setup, 230, 25, "NOPE", "time-off-project"},
          {decenal, 240, 95, "4", "decenal"},
          {decenal, 240, 58, "13", "month"}});

  ZemtraClickIn(projects, 30, 18);
  std::string added = run.WaitForWindow("Zemtra new project");
  ASSERT_NE("", added);
  TypeInDialog(added, "P1 ");
  ExpectRefused(run, added, "project-id");
  EXPECT_NE("", run.WaitForWindow("Zemtra new project", 1)) << "the dialog stays for another id";

  std::string project = OpenRow(run, "Zemtra projects", 68, "Zemtra project");
  ASSERT_NE("", project);
  refuse({{project, 150, 263, "140.5", "rate"}, {project, 415, 147, "12ab", "customer"}});
  ZemtraClickIn(project, 52, 497);
  std::string admit = run.WaitForWindow("Zemtra admit person");
  ASSERT_NE("", admit);
  TypeInDialog(admit, "ghost");
  ExpectRefused(run, admit, "login");
  TypeInto(project, 150, 263, "140");
  EXPECT_EQ("", run.WaitForWindow("Error", 2)) << "a whole number is taken";
  Stop(run);
  EXPECT_THAT(dir.Read("run.log"), Not(HasSubstr("ERROR")));

  std::string dump = Dump(dir);
  EXPECT_THAT(dump, Not(HasSubstr("\"P1 \"")));
  EXPECT_THAT(dump, Not(HasSubstr("ghost")));
  EXPECT_THAT(dump, Not(HasSubstr("= 12;"))) << "no customer number 12";
  EXPECT_THAT(dump, HasSubstr("NormalRate = 140;\n               OvertimeRate = 150;"));
  OrkStatus status;
  ASSERT_TRUE(TykTimeDB.OpenDB(dir.File("tramvok").c_str(), status));
  TykTimeDB.StartTransaction();
  TykMdlSetupOrkHandle stored;
  TykMdlSetup::GetSetup(stored);
  OrkDString timeOff;
  stored->TimeOffProject(timeOff);
  TykTimeDB.CommitTransaction();
  TykTimeDB.Close();
  EXPECT_STREQ("P1", timeOff);
}

// A report date that is no date is refused and the field shows the date the
// report goes on with again; the report then covers the period shown.
TEST(ZemtraGui, ARefusedReportDateShowsTheDateKept)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  ASSERT_NO_FATAL_FAILURE(LoadHours(dir));
  ZemtraOpenAtStart(dir, {{"TykWrpPerson", "TykPersonTool"}});
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string person = run.WaitForWindow("Zemtra person");
  ASSERT_NE("", person) << run.Out() << run.Err();
  TypeInto(person, 180, 326, "990301");
  TypeInto(person, 274, 326, "990331");
  TypeInto(person, 274, 326, "991301");
  ExpectRefused(run, person, "report-date");
  EXPECT_EQ("990331", ZemtraFieldText(person, 274, 326)) << "the refused text is not kept";
  EXPECT_EQ("990301", ZemtraFieldText(person, 180, 326));
  ZemtraClickIn(person, 48, 364);
  std::string report = SaveReport(run, dir, "User_" + Login() + "_990301-990331.rpt", "PersonReportAfterRefusal");
  EXPECT_THAT(report, HasSubstr("10.0"));
  EXPECT_THAT(report, Not(HasSubstr("11.0")));
  Stop(run);
  EXPECT_THAT(dir.Read("run.log"), Not(HasSubstr("ERROR")));
}

namespace {
// Persons user01..user<aPersons> and the project P1 with the first
// aResources of them admitted.
void LoadPersons(const ZemtraDataDir& aDir, int aPersons, int aResources)
{
  aDir.PrepareAll();
  std::ostringstream dump;
  dump << "%TramvokDump {\n %Persons {\n";
  for (int p = 1; p <= aPersons; p++)
    dump << "  %TykMdlPerson : \"user" << (p < 10 ? "0" : "") << p << "\" { FirstName = \"First" << p
         << "\"; Surname = \"Last" << p << "\"; }\n";
  dump << " }\n %Projects {\n  %TykMdlProject : \"P1\" { %Resources {\n";
  for (int p = 1; p <= aResources; p++)
    dump << "   %TykMdlResource { ResourceId = \"user" << (p < 10 ? "0" : "") << p << "\"; NormalRate = " << 100 + p
         << "; }\n";
  dump << "  } }\n }\n}\n";
  std::ofstream(aDir.File("persons.dmp")) << dump.str();
  ZemtraResult loaded = aDir.Run("-cmd", "load persons.dmp\n");
  ASSERT_EQ(0, loaded.exitStatus) << loaded.out << loaded.err;
}

// How many windows of each size and place (relative to their parents) the
// window holds.
std::map<std::string, int> WindowShapes(const std::string& aWindow)
{
  std::map<std::string, int> shapes;
  std::istringstream tree(ZemtraCommandOutput("xwininfo -tree -id " + aWindow));
  std::regex shape("\\s(\\d+x\\d+\\+-?\\d+\\+-?\\d+)\\s+\\+-?\\d+\\+-?\\d+\\s*$");
  for (std::string line; std::getline(tree, line);) {
    std::smatch m;
    if (std::regex_search(line, m, shape))
      shapes[m[1]]++;
  }
  return shapes;
}

// The rows' login labels (100 pixels wide, as described) that are at least
// as high as a line of text: a row squashed by its list has none.
int LoginLabels(const std::map<std::string, int>& aShapes)
{
  int labels = 0;
  std::regex login("100x(\\d+)\\+3\\+3");
  for (const auto& [shape, count] : aShapes) {
    std::smatch m;
    if (std::regex_match(shape, m, login) && std::stoi(m[1]) >= 20)
      labels += count;
  }
  return labels;
}
} // namespace

// Ten resources: at the default size the project editor shows the rows in
// a list that scrolls, with Admit person..., the dates and Close below it;
// a person admitted then gets a row like the others.
TEST(ZemtraGui, TheProjectEditorScrollsItsResourcesAndKeepsItsButtons)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  ASSERT_NO_FATAL_FAILURE(LoadPersons(dir, 12, 10));
  ZemtraOpenAtStart(dir, {{"TykWrpLibProject", "TykProjectListTool"}});
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string project = OpenRow(run, "Zemtra projects", 68, "Zemtra project");
  ASSERT_NE("", project);
  ZemtraWaitIdle();
  ZemtraRaisedScreenshot(project, "ProjectEditorTenResources");
  EXPECT_EQ(1u, ZemtraScrollbarsIn(project, true, 0, 10000).size()) << "the rows scroll";
  EXPECT_TRUE(ZemtraShowsText(dir, project, "Project report"));
  EXPECT_TRUE(ZemtraShowsText(dir, project, "Report from"));
  EXPECT_EQ(10, LoginLabels(WindowShapes(project))) << ZemtraCommandOutput("xwininfo -tree -id " + project);

  ZemtraClickIn(project, 52, 497);
  std::string admit = run.WaitForWindow("Zemtra admit person");
  ASSERT_NE("", admit) << "Admit person... is in view";
  TypeInDialog(admit, "user12");
  ZemtraWaitIdle();
  EXPECT_EQ(11, LoginLabels(WindowShapes(project)))
    << "the new row has its height: " << ZemtraCommandOutput("xwininfo -tree -id " + project);
  Stop(run);
  EXPECT_THAT(dir.Read("run.log"), Not(HasSubstr("ERROR")));
  EXPECT_THAT(Dump(dir), HasSubstr("ResourceId = \"user12\";"));
}

namespace {
// The weekdays of 1999 as YYMMDD (1 January was a Friday).
std::vector<std::string> Weekdays1999()
{
  static const int TheMonthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::vector<std::string> days;
  int weekday = 4;
  for (int month = 1; month <= 12; month++)
    for (int day = 1; day <= TheMonthDays[month - 1]; day++, weekday = (weekday + 1) % 7)
      if (weekday < 5) {
        char text[16];
        snprintf(text, sizeof text, "99%02d%02d", month, day);
        days.push_back(text);
      }
  return days;
}

// A generated organisation, loaded from a dump: the login (whose report
// folder takes the reports), the persons user0001 to user<aPersons>, the project BIG with every one of them as resource, and
// the projects W0 to W3, on two of which each of the first aWorkers persons
// (a multiple of 4) books 7.5 hours every weekday of 1999.
void LoadOrganisation(const ZemtraDataDir& aDir, int aPersons, int aWorkers)
{
  aDir.PrepareAll();
  auto login = [](int aPerson) {
    char text[16];
    snprintf(text, sizeof text, "user%04d", aPerson);
    return std::string(text);
  };
  std::ostringstream dump;
  dump << "%TramvokDump {\n %Persons {\n  %TykMdlPerson : \"" << Login() << "\" { FirstName = \"Me\"; }\n";
  for (int p = 1; p <= aPersons; p++)
    dump << "  %TykMdlPerson : \"" << login(p) << "\" { FirstName = \"First" << p << "\"; }\n";
  dump << " }\n %Projects {\n  %TykMdlProject : \"BIG\" { %Resources {\n";
  for (int p = 1; p <= aPersons; p++)
    dump << "   %TykMdlResource { ResourceId = \"" << login(p) << "\"; NormalRate = " << 100 + p << "; }\n";
  dump << "  } }\n";
  std::vector<std::string> days = Weekdays1999();
  for (int project = 0; project < 4; project++) {
    dump << "  %TykMdlProject : \"W" << project << "\" { %Resources {\n";
    std::vector<int> workers;
    for (int p = 1; p <= aWorkers; p++)
      if (p % 4 == project || (p + 1) % 4 == project)
        workers.push_back(p);
    for (int p : workers)
      dump << "   %TykMdlResource { ResourceId = \"" << login(p) << "\"; }\n";
    dump << "  }\n  %TimRecs {\n";
    for (int p : workers)
      for (const std::string& day : days)
        dump << "   %TykMdlTimeRec { TheDate = \"" << day << "\"; TheType = \"n\"; TheHours = 75; TheUser = \""
             << login(p) << "\"; }\n";
    dump << "  } }\n";
  }
  dump << " }\n}\n";
  std::ofstream(aDir.File("organisation.dmp")) << dump.str();
  ZemtraResult loaded = aDir.Run("-cmd", "load organisation.dmp\n");
  ASSERT_EQ(0, loaded.exitStatus) << loaded.out << loaded.err;
  ASSERT_THAT(loaded.out, HasSubstr("W3\n" + std::to_string(aWorkers / 2 * days.size()) + " time records loaded."))
    << loaded.err;
}

size_t Occurrences(const std::string& aText, const std::string& aPart)
{
  size_t count = 0;
  for (size_t at = aText.find(aPart); at != std::string::npos; at = aText.find(aPart, at + 1))
    count++;
  return count;
}
} // namespace

// A large organisation: the editor of a project with 1,500 resources builds
// every row (the time it once took to build them grew with the cube of their
// number, and so past every wait here), and the person reports of the whole year hold every
// person who booked, each with the year's hours.
TEST(ZemtraGui, ALargeOrganisationsEditorAndReportsAreWhole)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  ASSERT_NO_FATAL_FAILURE(LoadOrganisation(dir, 1500, 12));
  ZemtraOpenAtStart(dir, {{"TykWrpLibProject", "TykProjectListTool"}, {"TykWrpRptPerson", "TykPersonReportsTool"}});
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string project = OpenRow(run, "Zemtra projects", 68, "Zemtra project");
  ASSERT_NE("", project);
  ZemtraRaisedScreenshot(project, "ProjectEditorManyResources");
  EXPECT_EQ(1500, LoginLabels(WindowShapes(project))) << "every resource has its row";

  std::string persons = run.WaitForWindow("Zemtra person reports");
  ASSERT_NE("", persons);
  TypeInto(persons, 145, 20, "990101");
  TypeInto(persons, 240, 20, "991231");
  ZemtraClickIn(persons, 52, 62);
  std::string report = SaveReport(run, dir, "Users_990101-991231.rpt", "PersonReportsOfAYear");
  // 261 weekdays of 7.5 hours on each of two projects.
  EXPECT_EQ(12u, Occurrences(report, "Person: ")) << report.substr(0, 2000);
  EXPECT_EQ(12u, Occurrences(report, "Total                                       3915.0       0.0       0.0    3915.0"))
    << report.substr(0, 2000);
  Stop(run);
  EXPECT_THAT(dir.Read("run.log"), Not(HasSubstr("ERROR")));
}

// Thirty persons: the phone list scrolls to its last line (Last9, in the
// order of the names as text).
TEST(ZemtraGui, ThePhoneListScrollsToItsLastPerson)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  ASSERT_NO_FATAL_FAILURE(LoadPersons(dir, 30, 0));
  ZemtraOpenAtStart(dir, {{"TykWrpLibPerson", "TykPersonListTool"}});
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string persons = run.WaitForWindow("Zemtra persons");
  ASSERT_NE("", persons) << run.Out() << run.Err();
  std::string person = OpenRow(run, "Zemtra persons", 63, "Zemtra person");
  ASSERT_NE("", person);
  ZemtraWaitIdle();
  ZemtraRaisedScreenshot(person, "PersonEditorLogin");
  EXPECT_TRUE(ZemtraShowsText(dir, person, "Login: user01"));

  ZemtraClickIn(persons, 80, 343);
  std::string text = run.WaitForWindow("Zemtra text");
  ASSERT_NE("", text) << run.Out() << run.Err();
  ZemtraWaitIdle();
  EXPECT_EQ(1u, ZemtraScrollbarsIn(text, true, 0, 10000).size());
  EXPECT_FALSE(ZemtraShowsText(dir, text, "Last9, First9", "fixed"));
  ZemtraClickIn(text, 300, 200);
  EXPECT_EQ(0, system("xdotool key ctrl+End"));
  EXPECT_TRUE(ZemtraSoonShowsText(dir, text, "Last9, First9", "fixed"));
  ZemtraRaisedScreenshot(text, "PhoneListEnd");
  Stop(run);
  EXPECT_THAT(dir.Read("run.log"), Not(HasSubstr("ERROR")));
}

// With access control on, a login outside the administrators sees a
// project's resource rows in its editor without being able to change
// them, and no error comes up.
TEST(ZemtraGui, AccessControlShowsResourceRowsToEveryLogin)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  ASSERT_NO_FATAL_FAILURE(LoadPersons(dir, 2, 2));
  ZemtraOpenAtStart(dir, {{"WexWrpSettings", "WexSettingsTool"}});
  {
    ZemtraGuiRun run(dir, "-dev");
    std::string settings = run.WaitForWindow("Zemtra settings");
    ASSERT_NE("", settings) << run.Out() << run.Err();
    ZemtraClickIn(settings, 20, 18);
    Stop(run);
  }
  std::ofstream(dir.File("others.td"))
    << "% Group: WexAdministrators { Comment = \"Administrators\"; UserId = \"someone-else\"; }\n"
       "% Startup: WexDevelopmentTool {\n"
       "  Startup = WexOpenToolOnWrp(\"TykWrpLibProject\", \"TykProjectListTool\");\n}\n";
  ASSERT_EQ(0, dir.Run("-compile others.td").exitStatus);

  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string project = OpenRow(run, "Zemtra projects", 68, "Zemtra project");
  ASSERT_NE("", project);
  ZemtraWaitIdle();
  ZemtraRaisedScreenshot(project, "ProjectEditorReadOnlyRows");
  EXPECT_EQ(2, LoginLabels(WindowShapes(project))) << ZemtraCommandOutput("xwininfo -tree -id " + project);
  EXPECT_EQ("", ZemtraGuiRun::FindWindow("Error"));
  TypeInto(project, 140, 266, "999");
  Stop(run);
  EXPECT_THAT(dir.Read("run.log"), Not(HasSubstr("ERROR")));
  EXPECT_THAT(Dump(dir), HasSubstr("ResourceId = \"user01\";\n               NormalRate = 101;"));
}

// A deleted project leaves no trace in the list: neither its id nor its
// description, and Open and Delete have nothing left to act on.
TEST(ZemtraGui, ADeletedProjectTakesItsDescriptionAlong)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ASSERT_EQ(0, dir.Run("-cmd", "rp P1 \"Gone soon\"\nrp P2 \"Stays\"\n").exitStatus);
  ZemtraOpenAtStart(dir, {{"TykWrpLibProject", "TykProjectListTool"}});
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string projects = run.WaitForWindow("Zemtra projects");
  ASSERT_NE("", projects) << run.Out() << run.Err();
  ZemtraClickIn(projects, 60, 68);
  ASSERT_TRUE(ZemtraShowsText(dir, projects, "Gone soon"));
  ZemtraClickIn(projects, 70, 363);
  ZemtraRaisedScreenshot(projects, "ProjectListAfterDelete");
  EXPECT_FALSE(ZemtraShowsText(dir, projects, "Gone soon"));
  Stop(run);
  EXPECT_THAT(dir.Read("run.log"), Not(HasSubstr("ERROR")));
  ZemtraResult listed = dir.Run("-cmd", "lp\n");
  EXPECT_THAT(listed.out, Not(HasSubstr("P1")));
  EXPECT_THAT(listed.out, HasSubstr("P2\t- Stays"));
}

// The person editor says whose data it holds; the text window's Save says
// where the text went, by its full path, and the window still closes at
// once.
TEST(ZemtraGui, ThePersonWindowsSayWhatTheyHoldAndWhereTheyStore)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  ASSERT_NO_FATAL_FAILURE(LoadPersons(dir, 2, 0));
  ZemtraOpenAtStart(dir, {{"TykWrpLibPerson", "TykPersonListTool"}});
  ZemtraGuiRun run(dir, "-dev");
  std::string persons = run.WaitForWindow("Zemtra persons");
  ASSERT_NE("", persons) << run.Out() << run.Err();
  ZemtraClickIn(persons, 80, 343);
  std::string text = run.WaitForWindow("Zemtra text");
  ASSERT_NE("", text) << run.Out() << run.Err();
  ZemtraClickIn(text, 22, 463);
  ZemtraRaisedScreenshot(text, "TextSaved");
  EXPECT_TRUE(ZemtraShowsText(dir, text, "Saved in " + dir.File("PhoneList.txt")));
  EXPECT_THAT(dir.Read("PhoneList.txt"), HasSubstr("Last2"));
  ZemtraClickIn(text, 150, 463);
  EXPECT_TRUE(run.WaitUntilGone("Zemtra text"));
  Stop(run);
}

namespace {
// A run with the person list under a window manager, and the editor of
// "carl", made there; a list or editor that does not open fails the test.
struct ManagedPersonSession : ZemtraManagedSession {
  std::string person;

  void Start()
  {
    ASSERT_TRUE(ZemtraWindowManager::IsRunning());
    dir.PrepareAll();
    ZemtraOpenAtStart(dir, {{"TykWrpLibPerson", "TykPersonListTool"}});
    run.emplace(dir, "-dev -lf run.log");
    std::string persons = run->WaitForShownWindow("Zemtra persons");
    ASSERT_NE("", persons) << run->Out() << run->Err();
    person = NewPerson(dir, *run, persons);
    ASSERT_NE("", person);
  }

  // The password dialog opened from the editor; its id, or "".
  std::string OpenPasswordDialog()
  {
    ZemtraClickIn(person, 167, 280);
    return run->WaitForShownWindow("Zemtra password");
  }

  // The dialog's Change, refused with an error that is then answered.
  void ChangeRefused(const std::string& aDialog)
  {
    ZemtraClickIn(aDialog, 32, 97);
    std::string error = run->WaitForShownWindow("Error", 10);
    ASSERT_NE("", error) << "two different passwords are refused";
    ZemtraScreenshot(error, "PasswordMismatch");
    ASSERT_EQ(0, system(("xdotool windowfocus --sync " + error + " key Return").c_str()));
    EXPECT_TRUE(run->WaitUntilGone("Error"));
  }
};
} // namespace

// After "The two passwords are not the same." both fields are empty, as
// they look: the same new password typed into both, as a person types it
// (a click and the text, under a window manager), is taken.
TEST(ZemtraGui, APasswordMismatchEmptiesBothFieldsForTheNextTry)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedPersonSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start());
  ZemtraGuiRun& run = session.Run();
  const ZemtraDataDir& dir = session.dir;
  const std::string& person = session.person;
  std::string passwd = session.OpenPasswordDialog();
  ASSERT_NE("", passwd);
  TypeInto(passwd, 220, 20, "webpass1");
  TypeInto(passwd, 220, 57, "webpass2");
  ASSERT_NO_FATAL_FAILURE(session.ChangeRefused(passwd));
  EXPECT_EQ("", ZemtraFieldText(passwd, 220, 20)) << "the new password's field holds nothing";
  EXPECT_EQ("", ZemtraFieldText(passwd, 220, 57)) << "the confirmation's field holds nothing";
  for (int y : {20, 57}) {
    ZemtraClickIn(passwd, 220, y);
    ASSERT_EQ(0, system("xdotool type --delay 20 webpass3"));
  }
  ZemtraRaisedScreenshot(passwd, "PasswordSecondTry");
  ZemtraClickIn(passwd, 32, 97);
  EXPECT_TRUE(run.WaitUntilGone("Zemtra password")) << "the same password twice is taken";
  ZemtraClickIn(person, 55, 280);
  Stop(run);
  EXPECT_THAT(dir.Read("run.log"), Not(HasSubstr("ERROR")));
  EXPECT_EQ("Zemtra Main Menu", ZemtraWebLoginTitle(dir, "carl", "webpass3"));
  EXPECT_EQ("Login to Zemtra", ZemtraWebLoginTitle(dir, "carl", "webpass1"));
  EXPECT_THAT(Dump(dir), HasSubstr("CGIFlag = 1;"));
}

// A password with a character ISO-8859-1 lacks, typed twice at once and
// given with Return, is refused in the error dialog, which stays until it
// is answered; both fields keep what was typed, the keyboard is in the
// first, and the password mended there and in the second is taken.
TEST(ZemtraGui, ARefusedPasswordSaysWhyAndKeepsWhatWasTyped)
{
  ZEMTRA_NEEDS_DISPLAY();
  setenv("LC_ALL", "C.UTF-8", 1);
  ManagedPersonSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start());
  ZemtraGuiRun& run = session.Run();
  std::string passwd = session.OpenPasswordDialog();
  ASSERT_NE("", passwd);
  ZemtraClickIn(passwd, 220, 20);
  for (const char* end : {"Tab", "Return"}) {
    ZemtraTypeText("pw\xe2\x82\xac" "x12");
    ASSERT_EQ(0, system((std::string("xdotool key ") + end).c_str()));
  }
  std::string error = run.WaitForShownWindow("Error", 20);
  ASSERT_NE("", error) << "the refusal is said\n" << run.Report();
  EXPECT_TRUE(ZemtraShowsText(session.dir, error, "Text refused: U+20AC is not a character of ISO-8859-1"));
  ZemtraScreenshot("root", "PasswordRefused");
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + error + " key Return").c_str()));
  EXPECT_TRUE(run.WaitUntilGone("Error"));
  EXPECT_TRUE(ZemtraSoonShowsText(session.dir, passwd, "******")) << "what was typed is kept";
  // The keyboard is in the first field: its text is mended there, then the
  // second's after a Tab.
  ASSERT_EQ(0, system(("xdotool windowactivate --sync " + passwd).c_str()));
  for (const char* end : {"Tab", "Return"})
    ASSERT_EQ(0, system((std::string("xdotool key --repeat 6 BackSpace && xdotool type pwex12 && xdotool key ") + end)
                          .c_str()));
  EXPECT_TRUE(run.WaitUntilGone("Zemtra password")) << "the mended password is taken";
  ZemtraClickIn(session.person, 55, 280);
  Stop(run);
  unsetenv("LC_ALL");
  EXPECT_EQ("Zemtra Main Menu", ZemtraWebLoginTitle(session.dir, "carl", "pwex12"));
}

// A password field never holds the typed text where another client of the
// display could read it: every way to select in it (double and triple
// click, a drag, Shift+Home, Ctrl+/) leaves the PRIMARY selection empty or
// with stars only, and the field shows a star per character. Return in the
// confirmation presses Change, and the password typed logs in on the web.
TEST(ZemtraGui, APasswordFieldHoldsNoTextToSelectAndReturnChangesThePassword)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedPersonSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start());
  ZemtraGuiRun& run = session.Run();
  std::string passwd = session.OpenPasswordDialog();
  ASSERT_NE("", passwd);
  ZemtraClickIn(passwd, 220, 20);
  ASSERT_EQ(0, system("xdotool type --delay 20 webpass4"));
  const char* selections[] = {"click --repeat 2 --delay 80 1", "click --repeat 3 --delay 80 1",
                              "mousedown 1 mousemove_relative 60 0 mouseup 1", "key End shift+Home",
                              "key ctrl+slash"};
  for (const char* selecting : selections) {
    ASSERT_EQ(0, system("'" ZEMTRA_SELECTION "' clear"));
    ASSERT_EQ(0, system(("xdotool mousemove --window " + passwd + " 160 20 " + selecting).c_str()));
    ZemtraWaitIdle();
    std::string selected = ZemtraCommandOutput("'" ZEMTRA_SELECTION "'");
    EXPECT_EQ(std::string::npos, selected.find_first_not_of('*')) << selecting << ": " << selected;
  }
  ZemtraRaisedScreenshot(passwd, "PasswordMasked");
  EXPECT_TRUE(ZemtraShowsText(session.dir, passwd, "********")) << "a star per character";
  ZemtraClickIn(passwd, 220, 57);
  ASSERT_EQ(0, system("xdotool type --delay 20 webpass4 && xdotool key Return"));
  EXPECT_TRUE(run.WaitUntilGone("Zemtra password")) << "Return presses Change";
  ZemtraClickIn(session.person, 55, 280);
  Stop(run);
  EXPECT_THAT(session.dir.Read("run.log"), Not(HasSubstr("ERROR")));
  EXPECT_EQ("Zemtra Main Menu", ZemtraWebLoginTitle(session.dir, "carl", "webpass4"));
}

// The password dialog closed by the window manager, by its title bar's keys
// and by the close request alone, answers as its Cancel does: it goes (it
// is not merely hidden) and takes the half-typed password along; it opens
// again and takes a matching pair, and the program still ends with its last
// window after such a close.
TEST(ZemtraGui, APasswordDialogClosedByTheWindowManagerAnswersAsItsCancel)
{
  ZEMTRA_NEEDS_DISPLAY();
  ManagedPersonSession session;
  ASSERT_NO_FATAL_FAILURE(session.Start());
  ZemtraGuiRun& run = session.Run();
  const ZemtraDataDir& dir = session.dir;
  auto closeHalfTyped = [&](std::string aClose) {
    std::string passwd = session.OpenPasswordDialog();
    ASSERT_NE("", passwd) << aClose;
    TypeInto(passwd, 220, 20, "halfway1");
    aClose.replace(aClose.find("%s"), 2, passwd);
    ASSERT_EQ(0, system(aClose.c_str()));
    EXPECT_TRUE(run.WaitUntilGone("Zemtra password")) << aClose;
  };
  ASSERT_NO_FATAL_FAILURE(closeHalfTyped("xdotool windowactivate --sync %s key alt+F4"));
  std::string passwd = session.OpenPasswordDialog();
  ASSERT_NE("", passwd) << "the dialog opens again";
  // Only the confirmation: the new password typed before the close is gone.
  TypeInto(passwd, 220, 57, "halfway1");
  ASSERT_NO_FATAL_FAILURE(session.ChangeRefused(passwd));
  TypeInto(passwd, 220, 20, "webpass3");
  TypeInto(passwd, 220, 57, "webpass3");
  ZemtraClickIn(passwd, 32, 97);
  EXPECT_TRUE(run.WaitUntilGone("Zemtra password")) << "the same password twice is taken";
  ZemtraClickIn(session.person, 55, 280);
  ASSERT_NO_FATAL_FAILURE(closeHalfTyped("'" ZEMTRA_WM_CLOSE "' %s"));
  // The editor last: a dialog of its left hidden would outlive it.
  for (const char* name : {"Zemtra persons", "Zemtra", "Zemtra person"})
    ASSERT_EQ(0, system(("'" ZEMTRA_WM_CLOSE "' " + run.WaitForShownWindow(name, 10)).c_str())) << name;
  EXPECT_EQ(0, run.WaitForExit()) << "no hidden dialog keeps the program";
  EXPECT_THAT(run.Out(), HasSubstr("Bye..."));
  EXPECT_THAT(run.Err(), Not(HasSubstr("Sanitizer")));
  EXPECT_THAT(run.Err(), Not(HasSubstr("runtime error")));
  EXPECT_THAT(dir.Read("run.log"), Not(HasSubstr("ERROR")));
  EXPECT_THAT(Dump(dir), testing::ContainsRegex("TykMdlPerson : \"carl\"[^%]*Passwd = \"\\$"));
  EXPECT_EQ("Zemtra Main Menu", ZemtraWebLoginTitle(dir, "carl", "webpass3"));
}

// With access control on, a login that is no administrator is refused a
// project's change in the windows in the words of the same rule that
// refuses its rp in the command mode; nothing changes. (The stock project
// editor shows such a login its fields read-only: a site's tool that leaves
// the closed flag to everybody meets the rule itself.)
TEST(ZemtraGui, AProjectChangeIsRefusedAsInTheCommandMode)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  ASSERT_NO_FATAL_FAILURE(LoadHours(dir));
  std::ofstream(dir.File("closer.td"))
      << "% Group: WexAdministrators { Comment = \"Administrators\"; UserId = \"someone-else\"; }\n"
         "% Startup: WexDevelopmentTool {\n"
         "  Startup = WexOpenToolOnWrp(\"TykWrpProject\", \"ZemtraProjectCloser\");\n}\n"
         "% TopLevel: ZemtraProjectCloser {\n  title = \"Zemtra closer\";\n  width = 200;\n  height = 60;\n"
         "  Controller = WexCntrExit;\n  WMCloseCB = WexExitTool;\n  gac = *;\n  egac = *;\n"
         "  % XmForm: form {\n    % XmToggleButton: closed { labelString = \"Closed\"; x = 10; y = 10;\n"
         "      ToggleChangedCB = TykProjectSetClosed; }\n  }\n}\n";
  ASSERT_EQ(0, dir.Run("-compile closer.td").exitStatus);
  ASSERT_TRUE(ZemtraChangeTimeDB(dir.Path(), [] { ZemtraSwitchAccessControl(true); }));
  std::string before = Dump(dir);
  const std::string rule = "while group access control is on, and " + Login() + " is none.";
  ZemtraResult registered = dir.Run("-cmd", "rp P2 second\n");
  EXPECT_THAT(registered.out, HasSubstr("Only administrators register projects " + rule));

  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string closer = run.WaitForWindow("Zemtra closer");
  ASSERT_NE("", closer) << run.Out() << run.Err();
  ZemtraClickIn(closer, 30, 20);
  std::string error = run.WaitForWindow("Error");
  ASSERT_NE("", error) << "the change is refused";
  ZemtraRaisedScreenshot(error, "ProjectChangeRefused");
  EXPECT_TRUE(ZemtraShowsText(dir, error, "Only administrators change projects"));
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + error + " key Return").c_str()));
  EXPECT_TRUE(run.WaitUntilGone("Error"));
  Stop(run);
  EXPECT_EQ(before, Dump(dir));
}

// In a UTF-8 locale a file name typed in the export window names the file
// as typed, the one the shell lists, and the import window's file box
// (which hands over the name in ISO-8859-1) reads that file back. Both
// windows run in their data directory: the name is typed as it stands.
// Import with no file chosen says so in the error dialog and imports
// nothing; the file box stays for the file to be chosen.
TEST(ZemtraGui, AnImportWithNoFileChosenSaysSo)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraOpenAtStart(dir, {{"TykWrpImport", "TykImportTool"}});
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string importer = run.WaitForWindow("Zemtra import");
  ASSERT_NE("", importer) << run.Report();
  ZemtraClickIn(importer, 50, 45);
  std::string files = run.WaitForWindow("Zemtra import file");
  ASSERT_NE("", files) << run.Report();
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + files + " key Return").c_str()));
  std::string error = run.WaitForWindow("Error", 10);
  ASSERT_NE("", error) << "no file chosen is said";
  ZemtraRaisedScreenshot(error, "ImportWithoutFile");
  EXPECT_TRUE(ZemtraShowsText(dir, error, "No file is chosen: choose the export or dump file to import"));
  EXPECT_NE("", run.FindWindow("Zemtra import file")) << "the file box stays";
  Stop(run);
  EXPECT_THAT(dir.Read("run.log"), Not(HasSubstr("Cannot open input file")));
}

TEST(ZemtraGui, AFileNameTypedInAWindowIsTheFilesName)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir from;
  ASSERT_NO_FATAL_FAILURE(LoadPersons(from, 2, 1));
  const std::string name = "M\xc3\xa4rz.zme";
  ZemtraDataDir to;
  to.PrepareAll();
  ZemtraOpenAtStart(from, {{"TykWrpExport", "TykExportTool"}});
  ZemtraOpenAtStart(to, {{"TykWrpImport", "TykImportTool"}});
  std::string log = ZemtraInLocale("C.UTF-8", [&] {
    {
      ZemtraGuiRun run(from, "-dev -lf run.log");
      std::string exporter = run.WaitForWindow("Zemtra export");
      EXPECT_NE("", exporter) << run.Out() << run.Err();
      ZemtraClickIn(exporter, 190, 20);
      EXPECT_EQ(0, system("xdotool key End shift+Home"));
      ZemtraTypeText(name);
      EXPECT_EQ(0, system("xdotool key Tab"));
      ZemtraClickIn(exporter, 28, 273);
      EXPECT_NE("", run.WaitForWindow("Information", 10)) << "the written export is confirmed";
      Stop(run);
    }
    std::error_code copied;
    std::filesystem::copy_file(from.File(name), to.File(name), copied);
    ZemtraGuiRun run(to, "-dev -lf run.log");
    std::string importer = run.WaitForWindow("Zemtra import");
    EXPECT_NE("", importer) << run.Out() << run.Err();
    ZemtraImportFile(run, importer, name);
    for (int i = 0; i < 50 && to.Read("run.log").find("Create project: P1") == std::string::npos; i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    Stop(run);
    return to.Read("run.log");
  });
  EXPECT_TRUE(from.Exists(name)) << "the export is named as typed";
  EXPECT_THAT(log, HasSubstr("Create project: P1"));
  EXPECT_THAT(log, Not(HasSubstr("Cannot open import file")));
}
