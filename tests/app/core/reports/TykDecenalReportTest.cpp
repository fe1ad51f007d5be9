// The ten-day hours form as PostScript: saved, rendered by Ghostscript and
// compared with a reference picture, continued on further pages, printed,
// piped to a viewer, and refused without a person.
#include "../../../postscript/JupTestSupport.h"
#include "JupDocument.h"
#include "OrkDatabase.h"
#include "TykActCreateDecenal.h"
#include "TykDecenalReport.h"
#include "TykReportFixture.h"
#include "WexMdlPrinter.h"

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

namespace {
// Checks the ten-day hours form by its PostScript text and by its rendered pages. WithForm opens a
// transaction, collects the hours for a period, wraps them in a report and hands that to the test,
// which saves, views or prints it. Saved builds on WithForm and returns the text of the file. Each
// test works in its own temporary directory, which receives the saved forms, the viewer's output
// and the rendered pages, and which is removed afterwards.
int Count(const std::string& aText, const std::string& aPiece)
{
  int n = 0;
  // The search moves on by one character after a hit, so overlapping occurrences count too.
  for (size_t at = aText.find(aPiece); at != std::string::npos; at = aText.find(aPiece, at + 1))
    n++;
  return n;
}

// The document without its title and creator lines, which name the caller.
std::string WithoutTitleAndCreator(std::string aText)
{
  // Each line goes together with its line end, so two documents that differ only in these lines
  // become equal.
  for (const char* key : {"%%Title: ", "%%Creator: "}) {
    size_t at = aText.find(key);
    if (at != std::string::npos)
      aText.erase(at, aText.find('\n', at) + 1 - at);
  }
  return aText;
}

bool Exists(const std::string& aPath)
{
  return access(aPath.c_str(), F_OK) == 0;
}

// Compares a rendered page with its reference picture; ZEMTRA_UPDATE_GOLDEN=1
// stores the page as the new reference.
void ExpectLooksLike(const std::string& aReference, const std::string& aPage)
{
  std::string reference = std::string(ZEMTRA_SOURCE_DIR) + "/tests/app/core/golden/" + aReference;
  // In update mode the page is copied over the reference first, so the comparison below then sets
  // it against itself and should pass.
  if (getenv("ZEMTRA_UPDATE_GOLDEN"))
    JupTest::WriteFile(reference, JupTest::ReadFile(aPage));
  std::string output;
  // The script gives its verdict as exit status, and its output becomes the failure message.
  EXPECT_EQ(0, JupTest::Run("python3 " + std::string(ZEMTRA_SOURCE_DIR) +
                                "/tests/postscript/compare_png.py " + reference + " " + aPage,
                            output))
      << output;
}

class TykDecenalReportTest : public TykReportFixture
{
protected:
  void SetUp() override
  {
    TykReportFixture::SetUp();
    TheOut = JupTest::TempDir();
  }
  void TearDown() override
  {
    std::filesystem::remove_all(TheOut);
    TykReportFixture::TearDown();
  }

  // The form of ann's (or nobody's) decenal, run through aBody.
  bool WithForm(int aDecenal, int aMonth, int aYear, bool aPerson,
                const std::function<bool(TykDecenalReport&)>& aBody)
  {
    TykTestTransaction transaction;
    TykActCreateDecenal decenal;
    // The period is set before the hours are collected, since it decides which days belong to the
    // form.
    decenal.SetPeriod(aDecenal, aMonth, aYear);
    // Without this step the form has no person, which is the state that the refusal test needs.
    if (aPerson)
      decenal.Collect(Person("ann"));
    // The report holds a pointer to the collected hours, so it must be used while they still
    // exist. That is why the test's code runs as a callback here and the report is not returned.
    TykDecenalReport report(&decenal);
    return aBody(report);
  }

  // The saved form's text; the test fails when it is not saved.
  std::string Saved(int aDecenal, int aMonth, int aYear)
  {
    // Each call in a test writes to the same path, so the text is returned and not the file name.
    std::string path = TheOut + "/form.ps";
    EXPECT_TRUE(WithForm(aDecenal, aMonth, aYear, true,
                         [&](TykDecenalReport& aReport) {
                           OrkDString reason;
                           return aReport.Save(path.c_str(), reason);
                         }));
    return JupTest::ReadFile(path);
  }

  std::string TheOut;
};
} // namespace

TEST_F(TykDecenalReportTest, SavedFormRendersLikeTheReference)
{
  // Second decenal of January 1999: the title joins 2, 01 and 99 to 20199, while the code on the
  // form keeps just the last digit of the year, giving 2019.
  std::string form = Saved(2, 1, 99);
  EXPECT_EQ(0u, form.find("%!PS-Adobe-1.0\n%%Title: Decenal report 20199\n"
                          "%%Creator: zemtra ver. 1.56\n"));
  for (const char* piece : {"0.90 0.90 scale\n", "(PARTE DECENAL DE HORAS) show\n",
                            "28 56 moveto\n", "/Times-BoldItalic findfont\n20 scalefont\n",
                            "(Ann Smith) show\n", "(0042) show\n", "(2019) show\n",
                            "(First project) show\n", "(30.0) show\n", "(31.0) show\n"})
    EXPECT_NE(std::string::npos, form.find(piece)) << piece;
  // The piece is 9 + 11 = 20 characters long, so finding it 20 before the end means that nothing
  // follows the page count.
  EXPECT_EQ(form.size() - 20, form.rfind("showpage\n%%Pages: 1\n"));
  // Rendering leaves page-1.png and so on in the directory, so it must come before the checks on
  // those files.
  JupTest::ExpectRenders(form, TheOut);
  EXPECT_FALSE(Exists(TheOut + "/page-2.png"));
  ExpectLooksLike("decenal.png", TheOut + "/page-1.png");
}

// Fourteen rows: twelve on the first page, two on the second, which repeats
// the frame and captions and carries the totals.
TEST_F(TykDecenalReportTest, MoreRowsThanAPageContinueOnASecondPage)
{
  {
    // This transaction ends before Saved opens its own. The ids R101 to R114 have equal length, so
    // their order as text is also their order as numbers.
    TykTestTransaction transaction;
    for (int i = 1; i <= 14; i++) {
      std::string id = "R" + std::to_string(100 + i);
      NewProject(id.c_str())->SetDescription(("Row " + std::to_string(i)).c_str());
      BookAs("ann", id.c_str(), "990102", 0, "1");
    }
  }
  std::string form = Saved(1, 1, 99);
  EXPECT_EQ(form.size() - 20, form.rfind("showpage\n%%Pages: 2\n"));
  // The offset of this mark divides the text: what is found before it stands on page 1, what is
  // found after it on page 2.
  size_t second = form.find("%%Page: 2\n");
  ASSERT_NE(std::string::npos, second);
  for (int i = 1; i <= 14; i++)
    EXPECT_EQ(1, Count(form, "(R" + std::to_string(100 + i) + ") show")) << "row " << i;
  EXPECT_LT(second, form.find("(R113) show"));
  EXPECT_GT(second, form.find("(R112) show"));
  // The 13th row stands in the first band of page 2, not on the totals row.
  EXPECT_NE(std::string::npos, form.find("31 416 moveto\n(R113) show", second));
  EXPECT_EQ(2, Count(form, "(PARTE DECENAL DE HORAS) show"));
  EXPECT_EQ(2, Count(form, "0.90 0.90 scale\n"));
  // Fourteen rows of one hour each. The sum belongs to the last page, so it may not appear before
  // the second page mark.
  const std::string grandTotal = "776 110 moveto\n(14.0) show";
  EXPECT_EQ(1, Count(form, grandTotal)) << "the grand total once";
  EXPECT_LT(second, form.find(grandTotal));
  JupTest::ExpectRenders(form, TheOut);
  EXPECT_TRUE(Exists(TheOut + "/page-2.png"));
  EXPECT_FALSE(Exists(TheOut + "/page-3.png"));
}

TEST_F(TykDecenalReportTest, TitleAndCodeCarryTheYearAsStored)
{
  // The title pads the month but not the year, so decenal 3 of month 5 in year 5 gives 3055. The
  // code takes the year's last digit, which turns 99 into 9 and leaves 5 as it is.
  struct Case
  {
    int TheYear;
    const char* TheTitle;
    const char* TheCode;
  } cases[] = {{99, "%%Title: Decenal report 30599\n", "(3059) show"},
               {5, "%%Title: Decenal report 3055\n", "(3055) show"}};
  for (const Case& c : cases) {
    std::string form = Saved(3, 5, c.TheYear);
    EXPECT_NE(std::string::npos, form.find(c.TheTitle)) << c.TheYear;
    EXPECT_NE(std::string::npos, form.find(c.TheCode)) << c.TheYear;
    EXPECT_EQ(1, Count(form, "( 0.0) show")) << "an empty grid has only the grand total";
    EXPECT_NE(std::string::npos, form.find("(31) show")) << "column 11 is the 31st";
  }
}

TEST_F(TykDecenalReportTest, SaveToAMissingDirectoryFails)
{
  std::string path = TheOut + "/missing/form.ps";
  OrkDString reason;
  EXPECT_FALSE(WithForm(2, 1, 99, true,
                        [&](TykDecenalReport& aReport) { return aReport.Save(path.c_str(), reason); }));
  EXPECT_FALSE(Exists(TheOut + "/missing"));
  // The text is the system's message for a path that does not exist, passed on through the reason
  // argument.
  EXPECT_STREQ("No such file or directory", reason) << "the system's reason";
}

TEST_F(TykDecenalReportTest, ViewWritesTheSameDocument)
{
  std::string saved = Saved(2, 1, 99);
  std::string done = TheOut + "/viewed.ps";
  // The viewer writes under another name and renames the file at the end, so the final name
  // appears only when the content is complete. Waiting for the name is therefore enough.
  std::string command = "cat > " + done + ".part && mv " + done + ".part " + done;
  EXPECT_TRUE(WithForm(2, 1, 99, true,
                       [&](TykDecenalReport& aReport) { return aReport.View(command.c_str()); }));
  // The viewer runs on its own; wait until it has written the file.
  for (int i = 0; i < 500 && !Exists(done); i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::string viewed = JupTest::ReadFile(done);
  // A viewed form carries a neutral title and creator where a saved one names the period and the
  // program. These two lines are taken out before the rest is compared.
  ASSERT_EQ(0u, viewed.find("%!PS-Adobe-1.0\n%%Title: No title\n%%Creator: NN\n"));
  EXPECT_EQ(WithoutTitleAndCreator(saved), WithoutTitleAndCreator(viewed));
}

// The program survives a viewer that is gone, whatever SIGPIPE does.
TEST_F(TykDecenalReportTest, ViewOfACommandThatEndsAtOnceFails)
{
  // Under the default action, writing to a pipe that nobody reads ends the process. View has to
  // cope with that itself, as the test gives it no protection.
  auto old = signal(SIGPIPE, SIG_DFL);
  // None of these commands reads the form. The first two even end with status 0, so View may not
  // take a good exit status for success.
  for (const char* command : {"exit 0", "true", "no-such-viewer-zemtra 2>/dev/null",
                              "{ cat > /no/such/directory/form.ps; } 2>/dev/null"}) {
    EXPECT_FALSE(WithForm(2, 1, 99, true,
                          [&](TykDecenalReport& aReport) { return aReport.View(command); }))
        << command;
  }
  signal(SIGPIPE, old);
}

TEST_F(TykDecenalReportTest, PrintGoesToTheLoginUsersPrinter)
{
  std::string path = TheOut + "/printed.ps";
  {
    // The printer is changed in a transaction that closes before printing, because WithForm opens
    // its own.
    TykTestTransaction transaction;
    OrkHandle found;
    TykUserPrinter(found);
    WexMdlPrinterOrkHandle printer = found;
    printer->SetPrintToFile(true);
    printer->SetFileName(path.c_str());
  }
  EXPECT_TRUE(WithForm(2, 1, 99, true, [](TykDecenalReport& aReport) { return aReport.Print(); }));
  // Unlike a viewed form, a printed one carries the real title.
  EXPECT_EQ(0u, JupTest::ReadFile(path).find("%!PS-Adobe-1.0\n%%Title: Decenal report 20199\n"));
}

TEST_F(TykDecenalReportTest, FormWithoutPersonIsRefused)
{
  std::string path = TheOut + "/form.ps";
  std::string viewed = TheOut + "/viewed.ps";
  testing::internal::CaptureStdout();
  EXPECT_FALSE(WithForm(2, 1, 99, false, [&](TykDecenalReport& aReport) {
    JupDocument document(2, 1, nullptr, nullptr);
    OrkDString reason;
    // Each refusal returns false, so the chain goes on to the next way out and the message appears
    // four times. A call that returned true would cut the chain short and show up in the count as
    // well.
    return aReport.Save(path.c_str(), reason) || aReport.View(("cat > " + viewed).c_str()) ||
           aReport.Print() || aReport.Layout(document);
  }));
  EXPECT_EQ(4, Count(testing::internal::GetCapturedStdout(),
                     "***ERROR: The ten-day form has no person.\n"));
  EXPECT_FALSE(Exists(path));
  // The shell would create this file as soon as the command started, so its absence shows that no
  // viewer was launched.
  EXPECT_FALSE(Exists(viewed));
}
