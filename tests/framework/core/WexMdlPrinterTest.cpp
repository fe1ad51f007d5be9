/*
 * Checks the printer object kept in the database: its defaults, the storing of its settings, and
 * the PostScript it writes to a file or pipes to a command. Text goes through PrintText, whose
 * output is read back, searched for expected parts and run through Ghostscript. Other tests cover
 * outputs that fail, and the default printer, which is found or made in a given database or in the
 * global setup database.
 */
#include "WexTestDb.h"
#include "WexTestToolLink.h"

#include "WexAppManager.h"
#include "WexIdDefs.h"
#include "WexMdlPrinter.h"

#include "JupDocument.h"


namespace {
class WexMdlPrinterTest : public WexTestDbFixture
{
protected:
  // The printer is a stored object of TheDb, so its settings can be read back later through its
  // address.
  WexMdlPrinterOrkHandle NewPrinter()
  {
    WexMdlPrinterOrkHandle printer;
    printer.NewObject(*TheDb);
    return printer;
  }

  // Ghostscript reads the file as PostScript without an error.
  bool Renders(const std::string& aPath)
  {
    // The nullpage device discards the pages, and -dBATCH ends Ghostscript after the file, so the
    // exit status alone tells whether it was valid. Input from /dev/null keeps it from waiting at
    // a prompt.
    std::string command = "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=nullpage " + aPath + " </dev/null >/dev/null 2>&1";
    return system(command.c_str()) == 0;
  }
};

TEST_F(WexMdlPrinterTest, NewPrinterPrintsA4PortraitIntoUntitledPs)
{
  WexMdlPrinterOrkHandle printer = NewPrinter();
  OrkDString text;
  printer->GetPrintCmd(text);
  EXPECT_STREQ("lp", text);
  printer->GetFileName(text);
  EXPECT_STREQ("Untitled.ps", text);
  EXPECT_TRUE(printer->GetPrintToFile());
  // Size and orientation are plain numbers; the table in PaperSizeAndOrientationShapeThePage shows
  // that 2 and 2 give a page of 595 by 841 points.
  EXPECT_EQ(2, printer->GetDocSize());
  EXPECT_EQ(2, printer->GetDocOrient());
  EXPECT_TRUE(printer->IsValid());
}

TEST_F(WexMdlPrinterTest, TextPrintedToAFileIsPostScriptThatRenders)
{
  WexMdlPrinterOrkHandle printer = NewPrinter();
  std::string path = Path("out.ps");
  printer->SetFileName(path.c_str());
  // Parentheses and the backslash have a meaning inside PostScript strings. Without escapes the
  // backslash at the end of the second line would swallow the closing parenthesis, and Ghostscript
  // would fail.
  ASSERT_TRUE(printer->PrintText("First line (with parentheses)\nSecond line\\\n"));
  std::string postScript = WexTestReadFile(path);
  EXPECT_EQ(0u, postScript.find("%!PS-Adobe"));
  EXPECT_NE(std::string::npos, postScript.find("Second line"));
  EXPECT_TRUE(Renders(path));
  ASSERT_TRUE(printer->PrintText("Other"));
  std::string second = WexTestReadFile(path);
  EXPECT_EQ(std::string::npos, second.find("Second line")) << "a second print replaces the first";
  EXPECT_NE(std::string::npos, second.find("Other"));
}

// The paper size and orientation of the printer shape the printed page:
// landscape swaps width and height and rotates, other values only swap.
TEST_F(WexMdlPrinterTest, PaperSizeAndOrientationShapeThePage)
{
  struct Case
  {
    int size, orientation;
    const char* clip;
    bool rotated;
  };
  // Size 2 is 595 by 841 points upright, and orientations 1 and 3 both turn it into 841 by 595,
  // but only 1 adds the rotation. Size 1 is 841 by 1190, so its width is the height of size 2.
  const Case cases[] = {
    {2, 2, "moveto 595 0 rlineto 0 841 rlineto", false},
    {2, 1, "moveto 841 0 rlineto 0 595 rlineto", true},
    {2, 3, "moveto 841 0 rlineto 0 595 rlineto", false},
    {1, 2, "moveto 841 0 rlineto 0 1190 rlineto", false},
  };
  WexMdlPrinterOrkHandle printer = NewPrinter();
  std::string path = Path("page.ps");
  printer->SetFileName(path.c_str());
  for (const Case& c : cases) {
    // One printer and one file serve the whole table. Each print replaces the file, so the
    // searches below see only the page of the current case.
    printer->SetDocSize(c.size);
    printer->SetDocOrient(c.orientation);
    ASSERT_TRUE(printer->PrintText("page\n"));
    std::string postScript = WexTestReadFile(path);
    EXPECT_NE(std::string::npos, postScript.find(c.clip)) << c.size << "/" << c.orientation;
    EXPECT_EQ(c.rotated, postScript.find("90 rotate") != std::string::npos) << c.size << "/" << c.orientation;
    EXPECT_TRUE(Renders(path)) << c.size << "/" << c.orientation;
  }
}

TEST_F(WexMdlPrinterTest, FailedOutputIsReported)
{
  WexMdlPrinterOrkHandle printer = NewPrinter();
  // The directory does not exist, so the file cannot even be opened.
  printer->SetFileName(Path("missing/out.ps").c_str());
  EXPECT_FALSE(printer->PrintText("x"));
  // This device opens normally, but writes to it fail with "no space left". A short text may stay
  // in a buffer until the file is flushed or closed, so an error at that point has to count as
  // well.
  printer->SetFileName("/dev/full");
  EXPECT_FALSE(printer->PrintText("a text that cannot be written")) << "a full disk";
}

TEST_F(WexMdlPrinterTest, TextPipedToACommandRenders)
{
  WexMdlPrinterOrkHandle printer = NewPrinter();
  std::string path = Path("piped.ps");
  printer->SetPrintToFile(false);
  // The command needs a shell for its redirection and gets the PostScript on its standard input.
  // PrintText must wait for it to end, or the file read below could still be incomplete.
  printer->SetPrintCmd(("cat > " + path).c_str());
  ASSERT_TRUE(printer->PrintText("Through a pipe\n"));
  EXPECT_NE(std::string::npos, WexTestReadFile(path).find("Through a pipe"));
  EXPECT_TRUE(Renders(path));
}

TEST_F(WexMdlPrinterTest, DeadPrintCommandsAreReportedAndDoNotStopTheProgram)
{
  WexMdlPrinterOrkHandle printer = NewPrinter();
  printer->SetPrintToFile(false);
  // The text is larger than the usual 64 KB of a Linux pipe, so the write cannot complete when
  // nobody reads. It meets a closed pipe instead, and the SIGPIPE of that would end the program if
  // it were left at its default. The command "true" exits with 0, so there the failure shows only
  // in the write.
  std::string longText(200000, 'x');
  struct Case
  {
    const char* command;
    const char* why;
  };
  for (const Case& c : {Case{"exit 3", "ends before reading, with an error"},
                        Case{"wex-no-such-print-command-here", "does not exist"}, Case{"true", "reads nothing"}}) {
    printer->SetPrintCmd(c.command);
    EXPECT_FALSE(printer->PrintText(longText.c_str())) << c.why;
  }
}

TEST_F(WexMdlPrinterTest, SettersStoreNotifyAndMarkChanged)
{
  WexTestToolLink link;
  WexMdlPrinterOrkHandle printer = NewPrinter();
  long address = printer.Address();
  // The mark is cleared first, so that it can only come from the setter on the next line.
  printer->ClearUpdate();
  printer->SetPrintCmd("lpr -Pbig");
  EXPECT_TRUE(printer->IsUpdated());
  printer->SetFileName("f.ps");
  printer->SetPrintToFile(false);
  printer->SetDocSize(1);
  printer->SetDocOrient(1);
  // Each setter queues one notification for its own aspect, in the order of the calls.
  EXPECT_EQ((std::vector<std::string>{"queue WexIdAspectPrtCmd", "queue WexIdAspectPrtFile",
                                      "queue WexIdAspectPrtPrintToFile", "queue WexIdAspectPrtDocSize",
                                      "queue WexIdAspectPrtDocOrient"}),
            link.TheCalls);
  ReadBack();
  WexMdlPrinterOrkHandle again;
  // The stored address leads to the printer in the database, so the values below come from there
  // and not from the first handle.
  again.SetAddress(address, TheDb.get());
  OrkDString text;
  again->GetPrintCmd(text);
  EXPECT_STREQ("lpr -Pbig", text);
  again->GetFileName(text);
  EXPECT_STREQ("f.ps", text);
  EXPECT_FALSE(again->GetPrintToFile());
  EXPECT_EQ(1, again->GetDocSize());
  EXPECT_EQ(1, again->GetDocOrient());
}

TEST_F(WexMdlPrinterTest, DefaultPrinterIsMadeOnceInAWritableDatabase)
{
  WexMdlPrinterOrkHandle first, second;
  WexMdlPrinter::GetDefaultIn(*TheDb, first);
  ASSERT_FALSE(first.IsNull());
  // The first call made the printer, so this one has to find it.
  WexMdlPrinter::GetDefaultIn(*TheDb, second);
  EXPECT_EQ(first, second);
  WexSetSetupDatabase(TheDb.get());
  WexMdlPrinterOrkHandle third;
  WexAppManager base;
  // The manager goes through the global setup database, which is the same one here, so it must
  // answer the same printer.
  base.GetDefaultPrinter(third);
  EXPECT_EQ(first, third);
  WexSetSetupDatabase(nullptr);
  // The handle still holds the printer from before, so null shows that it was cleared.
  WexMdlPrinter::GetDefault(third);
  EXPECT_TRUE(third.IsNull()) << "no setup database, no printer";
}

TEST_F(WexMdlPrinterTest, ReadOnlyDatabaseGetsNoDefaultPrinter)
{
  // The database is committed and then opened again from the same path for reading only. It holds
  // no default printer yet, and making one would need a write, so the answer is a null handle.
  TheDb->CommitTransaction();
  TheDb.reset(new OrkDatabase);
  OrkStatus status;
  ASSERT_TRUE(TheDb->OpenDB(Path("db").c_str(), status, Ork_ReadOnly)) << status.Code();
  TheDb->StartTransaction();
  WexMdlPrinterOrkHandle printer;
  WexMdlPrinter::GetDefaultIn(*TheDb, printer);
  EXPECT_TRUE(printer.IsNull());
}
} // namespace
