/*
 * Exports the time database to files, checks what they hold, and imports them again. The fixture
 * books hours for two persons inside and outside March 1999, so that a selection by person or by
 * date shows in the text. Export drives a wrapper through its named commands and returns the
 * written file; the import tests feed such files, whole or damaged, to TykWrpImport. Database
 * changes are made between export and import, so that a value shows whether it was kept or brought
 * back.
 */
#include "TykAppTestSupport.h"
#include "TykToolTestSupport.h"

#include "TykMdlWeek.h"
#include "TykWrpImport.h"

#include <sys/stat.h>

#include <clocale>
#include <filesystem>

namespace {
// The database of the transfer tests: ann (the current user) and bob, both
// with hours on P1 in March 1999 and a day comment, and a password for bob.
class TykTransferTest : public TykToolTest
{
protected:
  // A fatal assertion in SetUp keeps the test body from running, so no test works on half a
  // database.
  void SetUp() override
  {
    TykToolTest::SetUp();
    TykTestTransaction transaction;
    TykMdlPersonOrkHandle bob = NewPerson("bob");
    ASSERT_TRUE(bob->SetPasswd("bobpass").IsOk());
    ASSERT_TRUE(bob->SetWebAccess(true).IsOk());
    TykMdlProjectOrkHandle project = NewProject("P1");
    project->SetDescription("First project");
    TykAddResource(project, "ann", 100, 150);
    TykAddResource(project, "bob", 90, 120);
    Book(project, "990301", 0, "2.5");
    Book(project, "990331", 1, "7.5");
    // Lies two days after the exported period: an entire export holds it, one of March time does
    // not.
    Book(project, "990402", 0, "1.0");
    Comment("ann", "990331", "ann's last day");
    // Hours and day comments go to the current user, so bob has to be current while his are
    // entered. Switching back to ann matters too: a time export without the all-users flag then
    // covers her alone.
    TykSetCurrentUser("bob");
    Book(project, "990315", 0, "4.0");
    Comment("bob", "990315", "bob's day");
    TykSetCurrentUser("ann");
  }
  // Sets the comment on the week of the current user, so the caller switches users first. A failed
  // assertion here leaves only this helper, and the caller goes on.
  void Comment(const char* aLogin, const char* aDay, const char* aText)
  {
    (void)aLogin;
    TykMdlWeekOrkHandle week;
    OrkDate day = Day(aDay);
    ASSERT_TRUE(TykMdlWeek::FindWeek(day, week, true));
    week->SetDayComment(day.WeekDay(), aText);
  }
  // The export of the flags over March 1999 into a file; its text.
  std::string Export(bool aEntire, bool aUsers, bool aProjects, bool aTime, bool aAllUsers,
                     const char* aName = "out.zme")
  {
    // A new wrapper for each export keeps the flags of an earlier one from carrying over.
    WexWrpWexHandle exporter = TykWrapper("TykWrpExport");
    TykCall(exporter, "TykExportSetFile", TheDir.File(aName));
    TykCall(exporter, "TykExportSetEntire", "", aEntire);
    TykCall(exporter, "TykExportSetUsers", "", aUsers);
    TykCall(exporter, "TykExportSetProjects", "", aProjects);
    TykCall(exporter, "TykExportSetZemtra", "", aTime);
    TykCall(exporter, "TykExportSetAllUsers", "", aAllUsers);
    // The period is set for each selection but limits only registered time: an entire export still
    // holds the hours of 990402.
    TykCall(exporter, "TykReportSetDateFrom", "990301");
    TykCall(exporter, "TykReportSetDateTo", "990331");
    TykAnswer exported = TykCall(exporter, "TykExportData", "", false, nullptr, "FileName");
    // These are EXPECT and not ASSERT because a fatal assertion can only stand in a function
    // returning void.
    EXPECT_EQ("TykIdInfExported", exported.status) << "a written export is confirmed";
    EXPECT_EQ(1, exported.severity);
    EXPECT_EQ(TheDir.File(aName), exported.parameter);
    return TykReadFile(TheDir.File(aName));
  }
};

// The flags of an export and what its file then holds (and does not).
struct SelectionCase {
  // The flags stand in the order of Export's parameters.
  bool entire, users, projects, time, allUsers;
  std::vector<const char*> present;
  std::vector<const char*> absent;
};

// Entire brings persons, projects and everybody's time with no other flag set. Time alone gives
// ann's March: 990301 and 990331 are in, bob's 990315 is out until all users is set too, and
// 990402 is out either way. With no flag the file is still written and confirmed, but holds none
// of the three parts.
const SelectionCase TheSelections[] = {
  {true, false, false, false, false,
   {"// Exported: User information.", "// Exported: Project information.",
    "// Exported: Registered all time for all users.", "%Persons", "TheDescription = \"First project\"",
    "TheDate = \"990402\"", "%Annotations : \"ann\"", "%Annotations : \"bob\"", "Passwd = "},
   {"Time interval"}},
  {false, true, false, false, false, {"%Persons", "%TykMdlPerson : \"bob\""}, {"%Projects", "%Annotations"}},
  {false, false, true, false, false, {"%Projects", "TheDescription", "%Resources"}, {"%Persons", "%TimRecs {"}},
  {false, false, false, true, false,
   {"// Exported: Registered time\n", "Time interval, 990301 - 990331", "TheDate = \"990301\"",
    "TheDate = \"990331\"", "%Annotations : \"ann\"", "ann's last day"},
   {"%Persons", "TheDescription", "TheDate = \"990402\"", "TheDate = \"990315\"", "%Annotations : \"bob\""}},
  {false, false, false, true, true,
   {"Registered time for all users", "TheDate = \"990315\"", "%Annotations : \"bob\"", "bob's day"},
   {"TheDate = \"990402\"", "%Resources"}},
  {false, false, false, false, false, {"%TramvokDump"}, {"%Persons", "%Projects", "%Annotations"}},
};

// SetUp runs again for each row, so no row sees the changes or files of another.
class TykSelectionTest : public TykTransferTest, public testing::WithParamInterface<SelectionCase>
{
};
} // namespace

TEST_P(TykSelectionTest, AnExportHoldsWhatItsFlagsSelect)
{
  const SelectionCase& c = GetParam();
  // Stays in force to the end of the test; the export by the files' owner without this login has
  // its own test below.
  TykAdministratorLogin administrator(TheDir.Path());
  std::string text = Export(c.entire, c.users, c.projects, c.time, c.allUsers);
  for (const char* part : c.present)
    EXPECT_THAT(text, testing::HasSubstr(part)) << text;
  for (const char* part : c.absent)
    EXPECT_THAT(text, testing::Not(testing::HasSubstr(part))) << text;
  struct stat info;
  ASSERT_EQ(0, stat(TheDir.File("out.zme").c_str(), &info));
  // The mask 0777 strips the file type from st_mode, leaving the permissions: read and write for
  // the owner, nothing for group and others.
  EXPECT_EQ(0600u, info.st_mode & 0777) << "an export holds password hashes";
}

// Makes one test of each row, numbered from 0 in the order of the table, so a new row belongs at
// the end if the numbers are to stay.
INSTANTIATE_TEST_SUITE_P(Flags, TykSelectionTest, testing::ValuesIn(TheSelections));

// Only an administrator's export holds password hashes and web flags.
// The owner of the data files reads the hashes anyway: an export of a run
// that is not set-user-id holds them.
TEST_F(TykTransferTest, AnExportByTheFilesOwnerHoldsPasswords)
{
  // The capture has to begin before the export, since it catches only what is printed from here
  // on.
  testing::internal::CaptureStdout();
  std::string text = Export(true, false, false, false, false);
  std::string said = testing::internal::GetCapturedStdout();
  EXPECT_THAT(text, testing::HasSubstr("%TykMdlPerson : \"bob\""));
  EXPECT_THAT(text, testing::HasSubstr("Passwd = \""));
  EXPECT_THAT(said, testing::Not(testing::HasSubstr("left out"))) << said;
}

TEST_F(TykTransferTest, TheExportWindowsSwitchesFollowTheFlags)
{
  // In these rows ready holds when at least one of the three flags is set, mayAllUsers when time
  // is set without entire, and notEntire is the opposite of entire. The last row shows that entire
  // wins: time is set, yet all users cannot be chosen.
  struct {
    bool entire, users, time;
    bool ready, mayAllUsers, notEntire;
  } cases[] = {
    {true, false, false, true, false, false},
    {false, false, false, false, false, true},
    {false, true, false, true, false, true},
    {false, false, true, true, true, true},
    {true, false, true, true, false, false},
  };
  for (const auto& c : cases) {
    WexWrpWexHandle exporter = TykWrapper("TykWrpExport");
    TykCall(exporter, "TykExportSetEntire", "", c.entire);
    TykCall(exporter, "TykExportSetUsers", "", c.users);
    TykCall(exporter, "TykExportSetZemtra", "", c.time);
    EXPECT_EQ(c.ready, TykCall(exporter, "TykReadyToExport").flag);
    EXPECT_EQ(c.mayAllUsers, TykCall(exporter, "TykMayExportAllUsers").flag);
    EXPECT_EQ(c.notEntire, TykCall(exporter, "TykNotEntire").flag);
  }
}

TEST_F(TykTransferTest, AnExportThatCannotBeWrittenSaysSo)
{
  WexWrpWexHandle exporter = TykWrapper("TykWrpExport");
  exporter->AttachOwnModel();
  // A find result of 0 means that the proposed name begins with these letters, not merely that it
  // contains them.
  EXPECT_EQ(0u, TykCall(exporter, "TykExportFile").value.find("zm"));
  TykCall(exporter, "TykExportSetFile", "");
  EXPECT_EQ("TykIdErrNoExportFile", TykCall(exporter, "TykExportData").status);
  // A missing folder makes the open fail for every user, root included, which missing write
  // permission would not.
  std::string missing = TheDir.File("no/such/dir/out.zme");
  TykCall(exporter, "TykExportSetFile", missing);
  TykAnswer failed = TykCall(exporter, "TykExportData", "", false, nullptr, "FileName");
  EXPECT_EQ("TykIdErrCannotOpenExportFile", failed.status);
  EXPECT_EQ(missing, failed.parameter);
}

// A name typed in a window of a UTF-8 locale is kept in ISO-8859-1: the
// export names its file with the bytes typed, as the shell shows it.
TEST_F(TykTransferTest, AnExportNamesItsFileWithTheBytesTyped)
{
  // Copied into a string because a later setlocale call may overwrite the text its result points
  // to.
  const std::string before = setlocale(LC_CTYPE, nullptr);
  ASSERT_NE(nullptr, setlocale(LC_CTYPE, "C.UTF-8"));
  WexWrpWexHandle exporter = TykWrapper("TykWrpExport");
  exporter->AttachOwnModel();
  TykCall(exporter, "TykExportSetUsers", "", true);
  // The byte e4 is the a with two dots in ISO-8859-1. The escape ends there, as r is no
  // hexadecimal digit.
  TykCall(exporter, "TykExportSetFile", TheDir.File("M\xe4rz.zme"));
  TykAnswer exported = TykCall(exporter, "TykExportData", "", false, nullptr, "FileName");
  // The locale belongs to the whole process, so it is put back before the checks and before other
  // tests run.
  setlocale(LC_CTYPE, before.c_str());
  EXPECT_EQ("TykIdInfExported", exported.status);
  EXPECT_EQ(TheDir.File("M\xe4rz.zme"), exported.parameter) << "the message shows the kept name";
  // In UTF-8 the character e4 becomes two bytes: c0 plus its upper bits 3 gives c3, 80 plus its
  // lower six bits 24 gives a4. The file must exist under that name and not under the single byte.
  EXPECT_THAT(TykReadFile(TheDir.File("M\xc3\xa4rz.zme")), ::testing::HasSubstr("%Persons"));
  EXPECT_FALSE(std::filesystem::exists(TheDir.File("M\xe4rz.zme")));
}

// An export aimed at a file of the open database, by any path, is refused
// and writes nothing there.
TEST_F(TykTransferTest, AnExportIsNeverWrittenOverTheDatabase)
{
  // The relative target is looked up from the folder of the link, so the alias leads to the data
  // file beside it.
  ASSERT_EQ(0, symlink("tramvok.db", TheDir.File("alias.zme").c_str()));
  std::string data = TheDir.Base() + ".db";
  struct stat before;
  ASSERT_EQ(0, stat(data.c_str(), &before));
  WexWrpWexHandle exporter = TykWrapper("TykWrpExport");
  exporter->AttachOwnModel();
  for (const std::string& target : {data, TheDir.Base() + ".bim", TheDir.Base() + ".lock", TheDir.File("alias.zme")}) {
    TykCall(exporter, "TykExportSetFile", target);
    TykAnswer refused = TykCall(exporter, "TykExportData", "", false, nullptr, "FileName");
    EXPECT_EQ("TykIdErrExportOverDatabase", refused.status) << target;
    struct stat after;
    ASSERT_EQ(0, stat(data.c_str(), &after));
    // An unchanged inode shows that no new file was moved over the data file; it says nothing
    // about the content.
    EXPECT_EQ(before.st_ino, after.st_ino) << target;
  }
  // The link must survive as well: replacing it by an ordinary file would spare the database but
  // still write the export.
  EXPECT_TRUE(std::filesystem::is_symlink(TheDir.File("alias.zme")));
}

// A file cut short, one that is no export, a missing one and none chosen
// import nothing, and say why.
TEST_F(TykTransferTest, ABrokenFileImportsNothing)
{
  std::string whole = Export(true, false, false, false, false);
  // The unnamed stream closes at the end of the statement, so the file is complete on disk before
  // it is imported.
  std::ofstream(TheDir.File("cut.zme")) << whole.substr(0, whole.size() / 2);
  std::ofstream(TheDir.File("other.zme")) << "%Something\n{\n}\n";
  {
    TykTestTransaction transaction;
    TykMdlProjectOrkHandle project;
    ASSERT_TRUE(TykMdlProject::FindProject("P1", project));
    // Differs from the exported "First project", so even a partial import that took the project
    // would show in the check at the end.
    project->SetDescription("changed here");
  }
  EXPECT_TRUE(TykWrpImport::Import(TheDir.File("cut.zme").c_str()).IsRefused());
  EXPECT_TRUE(TykWrpImport::Import(TheDir.File("other.zme").c_str()).IsRefused());
  EXPECT_THAT(std::string(TykWrpImport::Import(TheDir.File("missing.zme").c_str()).Text()),
              testing::HasSubstr("Nothing imported from " + TheDir.File("missing.zme") + "."));
  // The file box hands over its folder, or nothing, when no file is chosen.
  for (const std::string& none : {std::string(), TheDir.Path(), TheDir.Path() + "/"})
    EXPECT_THAT(std::string(TykWrpImport::Import(none.c_str()).Text()),
                testing::StartsWith("No file is chosen: choose the export or dump file to import")) << none;
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project;
  ASSERT_TRUE(TykMdlProject::FindProject("P1", project));
  OrkDString description;
  project->Description(description);
  EXPECT_EQ("changed here", std::string(description));
}

// An import by somebody who is no administrator leaves the password and web
// flag of an existing person; the creator of a project survives an import
// of time only; day comments come back.
TEST_F(TykTransferTest, AnImportKeepsWhatItMustNotChange)
{
  // Both files are written before the changes below and under separate names, as the default name
  // would let the second replace the first.
  Export(true, false, false, false, false, "all.zme");
  Export(false, false, false, true, true, "time.zme");
  OrkDString creator;
  {
    // An administrator changes bob's access after the export.
    TykAdministratorLogin administrator(TheDir.Path());
    TykTestTransaction transaction;
    TykMdlPersonOrkHandle bob;
    ASSERT_TRUE(TykMdlPerson::FindPerson("bob", bob));
    ASSERT_TRUE(bob->SetPasswd("newpass").IsOk());
    ASSERT_TRUE(bob->SetWebAccess(false).IsOk());
    TykMdlProjectOrkHandle project;
    ASSERT_TRUE(TykMdlProject::FindProject("P1", project));
    // Remembered for comparison, since the time file names the project but carries no project
    // information.
    project->Creator(creator);
    TykMdlWeekOrkHandle week;
    OrkDate day = Day("990331");
    ASSERT_TRUE(TykMdlWeek::FindWeek(day, week, false));
    // Emptied so that the comment found at the end can only have come from an import.
    week->SetDayComment(day.WeekDay(), "");
  }
  // The administrator's login ended with the block above, so both imports run as an ordinary user.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  EXPECT_TRUE(TykWrpImport::Import(TheDir.File("all.zme").c_str()).IsOk());
  EXPECT_TRUE(TykWrpImport::Import(TheDir.File("time.zme").c_str()).IsOk());
  // Each call reads and ends its own capture, so the order in which the two are evaluated does not
  // matter.
  std::string log = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
  EXPECT_THAT(log, testing::HasSubstr("\nLeft alone: bob as it was, its block refused")) << log;
  EXPECT_THAT(log, testing::Not(testing::HasSubstr("\n\n"))) << "the log ends each line once";
  TykTestTransaction transaction;
  TykMdlPersonOrkHandle bob;
  ASSERT_TRUE(TykMdlPerson::FindPerson("bob", bob));
  // The file holds bobpass and a set web flag; finding newpass and a cleared flag proves that
  // neither was taken from it.
  EXPECT_TRUE(bob->CheckPasswd("newpass"));
  EXPECT_FALSE(bob->CGIFlag());
  TykMdlProjectOrkHandle project;
  ASSERT_TRUE(TykMdlProject::FindProject("P1", project));
  OrkDString after;
  project->Creator(after);
  EXPECT_EQ(std::string(creator), std::string(after));
  OrkDate created;
  project->CreationDate(created);
  EXPECT_TRUE(created.IsSet());
  TykMdlWeekOrkHandle week;
  OrkDate day = Day("990331");
  ASSERT_TRUE(TykMdlWeek::FindWeek(day, week, false));
  OrkDString comment;
  week->DayComment(day.WeekDay(), comment);
  EXPECT_EQ("ann's last day", std::string(comment));
}
