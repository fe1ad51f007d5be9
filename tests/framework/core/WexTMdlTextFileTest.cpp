/*
 * Follows a text file model through loading, editing, saving, printing and keeping a copy. The
 * tests work on TheFile with paths in the fixture's directory and compare its text, its modified
 * flag and the files on disk, since a failed operation has to leave the text and the flag as they
 * were. SetFileName names a file that can be read; a name given by SetNewFileName is for writing
 * and becomes readable through a successful Save. Save and Print report through TheStatus, with an
 * id, a severity and parameters such as Reason, while KeepCopy hands out its reason directly.
 */
#include "WexTestDb.h"
#include "WexTestToolLink.h"

#include "WexAppManager.h"
#include "WexIdDefs.h"
#include "WexTMdlTextFile.h"

#include <sys/stat.h>
#include <unistd.h>


namespace {
class WexTMdlTextFileTest : public WexTestDbFixture
{
protected:
  void SetUp() override
  {
    WexTestDbFixture::SetUp();
    TheFile.Create();
  }
  // The handles are released before the base fixture is taken down, because TheFile may hold a
  // printer that lives in its database.
  void TearDown() override
  {
    TheFile.Release();
    TheStatus.Release();
    WexTestDbFixture::TearDown();
  }

  std::string Text()
  {
    OrkDString text;
    return static_cast<const char*>(TheFile->GetText(text));
  }

  void ExpectStatus(const WexId& aId, WexSeverity aSeverity)
  {
    // The check is fatal, so that a missing status is not dereferenced by the lines below.
    ASSERT_FALSE(TheStatus.IsNull());
    EXPECT_EQ(aId, TheStatus->GetId()) << TheStatus->GetId().GetName();
    EXPECT_EQ(aSeverity, TheStatus->GetSeverity());
  }

  // A directory in which this process cannot create a file: one of mode
  // 0555, or for root, who writes there anyway, the root of sysfs.
  std::string ReadOnlyDirectory()
  {
    if (geteuid() == 0)
      return "/sys";
    std::string directory = Path("readonly");
    // The umask can only take permissions away, so the directory lacks the right to write whatever
    // the umask is.
    mkdir(directory.c_str(), 0555);
    return directory;
  }

  WexTMdlTextFileWexHandle TheFile;
  WexStatusWexHandle TheStatus;
};

TEST_F(WexTMdlTextFileTest, ModifiedFlagFollowsRealChanges)
{
  // The text of a new file is empty already, so setting an empty one is no change.
  TheFile->SetText("");
  EXPECT_FALSE(TheFile->IsModified());
  TheFile->SetText("other");
  EXPECT_TRUE(TheFile->IsModified());
  TheFile->SetText("");
  EXPECT_TRUE(TheFile->IsModified()) << "stays modified until saved or loaded";
  TheFile->AppendFormatted("%s %d%%", "line", 5);
  EXPECT_EQ("line 5%", Text());
}

TEST_F(WexTMdlTextFileTest, LoadReadsLinesAndEndsTheLastOne)
{
  std::string path = Path("in.txt");
  // The last line has no newline; Load adds it, so "three" comes back as "three\n". The empty line
  // in the middle is kept.
  WexTestWriteFile(path, "one\n\nthree");
  TheFile->SetFileName(path.c_str());
  TheFile->SetText("old");
  EXPECT_TRUE(TheFile->Load());
  EXPECT_EQ("one\n\nthree\n", Text());
  EXPECT_FALSE(TheFile->IsModified());

  TheFile->SetText("edited");
  TheFile->SetFileName(TheDir.c_str());
  // A directory passes the access check, so the failure below comes from the reading itself. It
  // must keep the edited text and the modified flag.
  ASSERT_TRUE(TheFile->HasReadAccess());
  EXPECT_FALSE(TheFile->Load()) << "a directory has no text";
  EXPECT_EQ("edited", Text());
  EXPECT_TRUE(TheFile->IsModified());
}

TEST_F(WexTMdlTextFileTest, NewFileNameIsNotReadFromAndLoadKeepsTheText)
{
  std::string path = Path("in.txt");
  WexTestWriteFile(path, "on disk\n");
  // The file exists, but its name was given as a new one, so its content is not taken in place of
  // the report.
  TheFile->SetNewFileName(path.c_str());
  TheFile->SetText("report");
  EXPECT_TRUE(TheFile->FileExists());
  EXPECT_FALSE(TheFile->HasReadAccess());
  EXPECT_FALSE(TheFile->Load());
  EXPECT_EQ("report", Text());
  TheFile->SetFileName(Path("missing.txt").c_str());
  EXPECT_FALSE(TheFile->Load());
  EXPECT_EQ("report", Text());
  EXPECT_TRUE(TheFile->HasWriteAccess()) << "a file that does not exist can be made";
}

TEST_F(WexTMdlTextFileTest, SavedTextIsReadableAndNotified)
{
  WexTestToolLink link;
  std::string path = Path("saved.txt");
  TheFile->SetNewFileName(path.c_str());
  TheFile->SetText("saved text\n");
  EXPECT_TRUE(TheFile->Save(TheStatus));
  // A Save that succeeds leaves the status handle null; there is nothing to tell.
  EXPECT_TRUE(TheStatus.IsNull());
  EXPECT_FALSE(TheFile->IsModified());
  EXPECT_TRUE(TheFile->HasReadAccess());
  EXPECT_EQ("saved text\n", WexTestReadFile(path));
  // The whole list is compared: there must be exactly one notification.
  EXPECT_EQ(std::vector<std::string>{"tmodel WexIdAspectTextFile"}, link.TheCalls);
}

TEST_F(WexTMdlTextFileTest, FailedSavesReportAndChangeNothing)
{
  // A regular file, so that a path leading through it fails as "Not a directory".
  WexTestWriteFile(Path("plain"), "x");
  // The file and the system's reason; the read-only directory's depends on
  // whose it is.
  const std::pair<std::string, std::string> cases[] = {{Path("missing/out.txt"), "No such file or directory"},
                                                       {Path("plain/out.txt"), "Not a directory"},
                                                       {ReadOnlyDirectory() + "/out.txt", ""},
                                                       {"/dev/full", "No space left on device"},
                                                       {Path(""), "Is a directory"}};
  for (const auto& [path, reason] : cases) {
    // The status of the case before is dropped, so that it cannot be mistaken for this one's. Of
    // the paths, /dev/full can be opened and fails only when it is written, which shows that
    // errors of writing are noticed too.
    TheStatus.Release();
    TheFile->SetNewFileName(path.c_str());
    TheFile->SetText("unsaved");
    EXPECT_FALSE(TheFile->Save(TheStatus)) << path;
    ExpectStatus(WexIdErrCannotSaveFile, WexSeverity::Error);
    OrkDString name, given;
    EXPECT_TRUE(TheStatus->GetParameter("FileName", name));
    EXPECT_EQ(path, static_cast<const char*>(name));
    EXPECT_TRUE(TheStatus->GetParameter("Reason", given));
    if (reason.empty())
      EXPECT_FALSE(given.IsEmpty()) << path;
    else
      EXPECT_EQ(reason, static_cast<const char*>(given)) << path;
    EXPECT_EQ("unsaved", Text());
    EXPECT_TRUE(TheFile->IsModified());
    // The failed name must not count as readable, or a later Load could replace the unsaved text.
    EXPECT_FALSE(TheFile->HasReadAccess());
  }
}

// A file the user made read-only is never replaced, also by root, whom
// the system would let write it: the Save is offered and says why.
TEST_F(WexTMdlTextFileTest, AReadOnlyFileIsNeverReplaced)
{
  std::string path = Path("report.txt");
  WexTestWriteFile(path, "kept\n");
  // The owner may still read, so Load succeeds and only the replacing is refused.
  ASSERT_EQ(0, chmod(path.c_str(), 0400));
  TheFile->SetFileName(path.c_str());
  ASSERT_TRUE(TheFile->Load());
  TheFile->SetText("edited\n");
  EXPECT_TRUE(TheFile->HasWriteAccess()) << "Save asks the file system, not a guess";
  EXPECT_FALSE(TheFile->Save(TheStatus));
  ExpectStatus(WexIdErrCannotSaveFile, WexSeverity::Error);
  OrkDString reason;
  EXPECT_TRUE(TheStatus->GetParameter("Reason", reason));
  EXPECT_STREQ("Permission denied", reason);
  EXPECT_EQ("kept\n", WexTestReadFile(path));
  EXPECT_TRUE(TheFile->IsModified());
}

TEST_F(WexTMdlTextFileTest, PrintingAnswersFalseAndTellsTheOutcome)
{
  WexMdlPrinterOrkHandle printer;
  printer.NewObject(*TheDb);
  std::string path = Path("print.ps");
  printer->SetFileName(path.c_str());
  TheFile->SetPrinter(printer);
  TheFile->SetText("to the printer\n");
  // The printer is a model in the database. Here and below its changes are committed before Print
  // is called.
  TheDb->CommitTransaction();
  EXPECT_TRUE(TheFile->HasValidPrinter());
  // Print answers false after a success as well, so the outcome has to be read from the status.
  EXPECT_FALSE(TheFile->Print(TheStatus));
  ExpectStatus(WexIdMsgPrintedToFile, WexSeverity::Information);
  OrkDString named;
  EXPECT_TRUE(TheStatus->GetParameter("FileName", named));
  EXPECT_EQ(path, static_cast<const char*>(named)) << "the file written, with its full path";
  EXPECT_NE(std::string::npos, WexTestReadFile(path).find("to the printer"));

  TheDb->StartTransaction();
  printer->SetFileName(Path("missing/print.ps").c_str());
  TheDb->CommitTransaction();
  // The status from the print above is still in the handle; Print must replace it with the new
  // outcome.
  EXPECT_FALSE(TheFile->Print(TheStatus));
  // The dialog says why, as a saved text's does.
  ExpectStatus(WexIdErrCannotSaveFile, WexSeverity::Error);
  OrkDString reason;
  EXPECT_TRUE(TheStatus->GetParameter("Reason", reason));
  EXPECT_STREQ("No such file or directory", reason);

  // Through a command: the command is named, whether it ran or failed.
  for (const char* command : {"cat > /dev/null", "exit 3"}) {
    TheDb->StartTransaction();
    printer->SetPrintToFile(false);
    // The first command reads its whole input and ends with 0. The second ends with 3, and a
    // result other than 0 counts as a failed print.
    printer->SetPrintCmd(command);
    TheDb->CommitTransaction();
    EXPECT_FALSE(TheFile->Print(TheStatus));
    bool ran = std::string(command) != "exit 3";
    ExpectStatus(ran ? WexIdMsgFileSpooled : WexIdErrCannotPrintFile, ran ? WexSeverity::Information : WexSeverity::Error);
    EXPECT_TRUE(TheStatus->GetParameter("Command", named));
    EXPECT_STREQ(command, named);
  }
}

TEST_F(WexTMdlTextFileTest, WithoutPrinterThereIsNoValidPrinter)
{
  // Without an application manager there is no default printer to fall back on, and none was set
  // on the file.
  ASSERT_EQ(nullptr, WexAppMgr);
  EXPECT_FALSE(TheFile->HasValidPrinter());
  EXPECT_FALSE(TheFile->Print(TheStatus));
  ExpectStatus(WexIdErrNoValidPrinter, WexSeverity::Error);
}

TEST_F(WexTMdlTextFileTest, DefaultPrinterComesFromTheApplicationManager)
{
  // The test database takes the part of the setup database. Its transaction is committed before
  // the printer is asked for and started again for the Lookup, which finds the default printer
  // stored there by name.
  TheDb->CommitTransaction();
  WexAppManager manager;
  WexAppMgr = &manager;
  WexSetSetupDatabase(TheDb.get());
  EXPECT_TRUE(TheFile->HasValidPrinter());
  // The manager is a local object, so the global pointer must be cleared before it goes out of
  // scope; the test without a printer also expects it to be null.
  WexAppMgr = nullptr;
  WexSetSetupDatabase(nullptr);
  TheDb->StartTransaction();
  OrkHandle found;
  EXPECT_TRUE(found.Lookup(TheDb.get(), "__DefaultPrinter"));
}
} // namespace

// A report the program made is no edit: its tool closes without a question,
// and Revert goes back to it; a file read from the disk is read again.
TEST_F(WexTMdlTextFileTest, GeneratedTextIsNoEditAndRevertGoesBackToIt)
{
  TheFile->SetNewFileName(Path("Week_26-51.rpt").c_str());
  TheFile->SetGeneratedText("report\n");
  EXPECT_FALSE(TheFile->IsModified());
  TheFile->SetText("report\nedited\n");
  EXPECT_TRUE(TheFile->IsModified());
  // The generated text was never written to the disk, so Revert has to take it from memory.
  TheFile->Revert();
  EXPECT_EQ("report\n", Text());
  EXPECT_FALSE(TheFile->IsModified());

  std::string path = Path("in.txt");
  WexTestWriteFile(path, "on disk\n");
  WexTMdlTextFileWexHandle read;
  read.Create();
  read->SetFileName(path.c_str());
  ASSERT_TRUE(read->Load());
  read->SetText("edited\n");
  // The file changes after it was loaded. Getting this text back shows that Revert reads the disk
  // again and does not return a remembered copy.
  WexTestWriteFile(path, "changed on disk\n");
  read->Revert();
  OrkDString text;
  EXPECT_STREQ("changed on disk\n", read->GetText(text));
  EXPECT_FALSE(read->IsModified());
  // This handle is not a member that TearDown releases, so the test does it while the fixture
  // still stands.
  read.Release();
}

// A kept copy goes into the first of the names beside the file that is
// free, never over a file or through a link, and leaves the file and the
// text as they are; where none can be written the system's reason is given.
TEST_F(WexTMdlTextFileTest, AKeptCopyTakesAFreeNameBesideTheFileAndReplacesNothing)
{
  std::string path = Path("report.rpt");
  WexTestWriteFile(path, "saved\n");
  WexTestWriteFile(path + ".unsaved.2", "older copy\n");
  // The link's target does not exist. A create that followed the link would make it, and the check
  // of elsewhere below would notice.
  ASSERT_EQ(0, symlink(Path("elsewhere").c_str(), (path + ".unsaved.3").c_str()));
  TheFile->SetNewFileName(path.c_str());
  TheFile->SetText("edited\n");
  // The first copy finds .unsaved free. The second passes .unsaved.2, a file, and .unsaved.3, a
  // link, and takes .unsaved.4; for the third that one is taken as well, so it gets .unsaved.5.
  const char* const expected[] = {".unsaved", ".unsaved.4", ".unsaved.5"};
  for (const char* suffix : expected) {
    OrkDString keptIn, reason;
    ASSERT_TRUE(TheFile->KeepCopy(keptIn, reason)) << reason;
    EXPECT_EQ(path + suffix, static_cast<const char*>(keptIn));
    EXPECT_EQ("edited\n", WexTestReadFile(path + suffix));
  }
  EXPECT_EQ("saved\n", WexTestReadFile(path));
  EXPECT_EQ("older copy\n", WexTestReadFile(path + ".unsaved.2"));
  EXPECT_EQ(-1, access(Path("elsewhere").c_str(), F_OK)) << "a link is not followed";
  // Keeping a copy is not saving: the text still counts as an unsaved edit.
  EXPECT_TRUE(TheFile->IsModified());

  const struct {
    std::string name;
    const char* reason;
  } refused[] = {{path, "File exists"},
                 {Path("missing/out.txt"), "No such file or directory"},
                 {"", "No such file or directory"}};
  // With 6 to 9 filled, all names from .unsaved to .unsaved.9 are in use. No further number is
  // tried, so KeepCopy fails with "File exists".
  for (int copy = 6; copy <= 9; copy++)
    WexTestWriteFile(path + ".unsaved." + std::to_string(copy), "taken\n");
  for (const auto& c : refused) {
    TheFile->SetNewFileName(c.name.c_str());
    OrkDString keptIn, reason;
    EXPECT_FALSE(TheFile->KeepCopy(keptIn, reason)) << c.name;
    EXPECT_STREQ(c.reason, reason) << c.name;
  }
}

// In a sticky folder everybody writes to, a file or link another login put
// at a kept copy's name is passed by, as any taken name: the copy goes into
// the next free one, and what the other login put there stays as it was.
TEST_F(WexTMdlTextFileTest, AKeptCopyPassesByAnotherLoginsNamesInASharedFolder)
{
  // Only root may switch to another user id, so for other users the test is skipped.
  if (geteuid() != 0)
    GTEST_SKIP() << "needs root to play another login";
  std::string shared = Path("shared");
  // The other login must be able to pass through the test directory to reach the shared folder.
  ASSERT_EQ(0, chmod(TheDir.c_str(), 0755));
  ASSERT_EQ(0, mkdir(shared.c_str(), 0755));
  // The mode is set by chmod because the umask would cut the one given to mkdir; chmod sets 01777
  // exactly, with the sticky bit.
  ASSERT_EQ(0, chmod(shared.c_str(), 01777));
  std::string path = shared + "/report.rpt";
  std::string other = "setpriv --reuid 65534 --regid 65534 --clear-groups sh -c ";
  // The other login takes two names: .unsaved as a file and .unsaved.2 as a link to report.rpt,
  // which does not exist. The first free name is therefore .unsaved.3.
  ASSERT_EQ(0, system((other + "'echo theirs > " + path + ".unsaved && ln -s " + path + " " + path + ".unsaved.2'").c_str()));
  TheFile->SetNewFileName(path.c_str());
  TheFile->SetText("edited\n");
  OrkDString keptIn, reason;
  ASSERT_TRUE(TheFile->KeepCopy(keptIn, reason)) << reason;
  EXPECT_EQ(path + ".unsaved.3", static_cast<const char*>(keptIn));
  EXPECT_EQ("edited\n", WexTestReadFile(path + ".unsaved.3"));
  EXPECT_EQ("theirs\n", WexTestReadFile(path + ".unsaved"));
  // A copy written through the link would have created report.rpt, so its absence is the proof.
  EXPECT_EQ(-1, access(path.c_str(), F_OK)) << "the other login's link is not followed";
}
