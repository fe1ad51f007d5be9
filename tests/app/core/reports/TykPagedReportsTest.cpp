// Every report with columns, printed on pages so short that they break
// everywhere, and read back page by page by Ghostscript: no page shows a
// row of a table without the table's header above it.
#include "../../../postscript/JupTestSupport.h"
#include "JupAsciiDoc.h"
#include "JupDocument.h"
#include "TykActCollectTR.h"
#include "TykActCreateDecenal.h"
#include "TykActCreateTimeSheet.h"
#include "TykActPersonReport.h"
#include "TykActPersonReports.h"
#include "TykActProjectReports.h"
#include "TykMdlWeek.h"
#include "TykReportFixture.h"

#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
// Sends each kind of report through the real printing path and inspects the pages that come out. A
// report yields its text and its page heads; PrintedPages lays both out as PostScript and has
// Ghostscript turn every page back into text. The test then searches each page for the first table
// row and demands a header line before it. The two templates in the fixture give the report
// classes one shape, so that a table of cases can drive them all.
class TykPagedReportsTest : public TykReportFixture
{
protected:
  // Works for any report with a period and a CreateReport that takes the item. The dates come
  // first, because the period must be known when the hours are gathered.
  template <class Report, class Handle>
  static void PeriodReport(const Handle& aItem, OrkDString& aText, JupPageHeads& aHeads)
  {
    Report report;
    report.SetDateFrom(Day("990101"));
    report.SetDateTo(Day("990131"));
    report.CreateReport(aItem);
    report.GetReport(aText);
    report.GetPageHeads(aHeads);
  }

  // Here the report is itself the action that walks the library. aProjects must suit the type:
  // true for reports on projects, false for reports on persons.
  template <class Reports>
  static void AllReports(bool aProjects, OrkDString& aText, JupPageHeads& aHeads)
  {
    WexModelOrkHandle lib;
    if (aProjects)
      TykMdlProject::GetProjectLib(lib);
    else
      TykMdlPerson::GetPersonLib(lib);
    Reports all;
    all.SetDateFrom(Day("990101"));
    all.SetDateTo(Day("990131"));
    lib->ForEachLibItem(all);
    all.GetReport(aText);
    all.GetPageHeads(aHeads);
  }
};

// Lines 262 mm down to 230 mm: six to eight lines a page.
std::vector<std::string> PrintedPages(const OrkDString& aText, const JupPageHeads& aHeads)
{
  JupAsciiDoc text;
  text.Add(aText);
  // The heads and the margin are set before the text is added to the document, since they decide
  // where pages break and what is repeated on top.
  text.SetPageHeads(aHeads);
  text.SetBottomMargin(230);
  JupDocument document(2, 2, "Paged", "zemtra tests");
  document.Add(text);
  OrkDString postScript;
  document.Finish(postScript);
  std::string dir = JupTest::TempDir(), output;
  JupTest::WriteFile(dir + "/doc.ps", std::string(postScript));
  // The txtwrite device extracts text and replaces %d with the page number, starting at 1, which
  // the loop below relies on.
  EXPECT_EQ(0, JupTest::Run("gs -q -dBATCH -dNOPAUSE -dSAFER -sDEVICE=txtwrite -sOutputFile=" + dir +
                              "/page-%d.txt " + dir + "/doc.ps",
                            output))
    << output;
  std::vector<std::string> pages;
  for (int page = 1; page <= document.PageCount(); page++)
    pages.push_back(JupTest::ReadFile(dir + "/page-" + std::to_string(page) + ".txt"));
  std::filesystem::remove_all(dir);
  return pages;
}
} // namespace

TEST_F(TykPagedReportsTest, EveryPageWithRowsOfATableShowsItsHeader)
{
  using Make = std::function<void(OrkDString&, JupPageHeads&)>;
  // Each case pairs a way of making a report with two patterns. They are anchored at the start of
  // a line and are tried on lines whose outer blanks are gone.
  const struct {
    const char* report;
    Make make;
    // A row of a table, and the first line of a table's header.
    const char* row;
    const char* header;
  } cases[] = {
    {"week report",
     [](OrkDString& aText, JupPageHeads& aHeads) {
       TykMdlWeekOrkHandle week;
       // A failed ASSERT leaves only this lambda. The test goes on with an empty text and then
       // misses its three pages.
       ASSERT_TRUE(TykMdlWeek::FindWeek(Day("990118"), week, false));
       TykActCreateTimeSheet sheet;
       week->ForEachWeekProject(sheet);
       sheet.AddFooter();
       sheet.GetReport(aText);
       sheet.GetPageHeads(aHeads);
     },
     "^(P\\d|Sum normal time|overtime|paid overtime) .*\\d\\.\\d", "^Projno\\. +Description +Mon +Tue"},
    {"person report",
     [this](OrkDString& aText, JupPageHeads& aHeads) {
       PeriodReport<TykActPersonReport>(Person("ann"), aText, aHeads);
     },
     "^(P\\d|HOLIDAY|LONGPROJECTID|Total|Accumulated|Use of|Rest)\\b.*\\d\\.\\d", "^Paid$"},
    {"project report",
     [this](OrkDString& aText, JupPageHeads& aHeads) {
       PeriodReport<TykActCollectTR>(Project("P1"), aText, aHeads);
     },
     "^(ann|bob|Ann Smith|Bob Jones|Total)\\b.* \\d", "^(Resource +normal overtime|Paid)$"},
    {"all persons' reports",
     [](OrkDString& aText, JupPageHeads& aHeads) { AllReports<TykActPersonReports>(false, aText, aHeads); },
     "^(P\\d|HOLIDAY|LONGPROJECTID|Total|Accumulated|Use of|Rest)\\b.*\\d\\.\\d", "^Paid$"},
    {"all projects' reports",
     [](OrkDString& aText, JupPageHeads& aHeads) { AllReports<TykActProjectReports>(true, aText, aHeads); },
     "^(ann|bob|Ann Smith|Bob Jones|Total)\\b.* \\d", "^(Resource +normal overtime|Paid)$"},
    {"ten-day text form",
     [this](OrkDString& aText, JupPageHeads& aHeads) {
       TykActCreateDecenal decenal;
       // The second decenal of January 1999 starts on the 11th, hence the 11 and 12 in the header
       // pattern.
       decenal.SetPeriod(2, 1, 99);
       decenal.Collect(Person("ann"));
       decenal.GetReport(aText, aHeads);
     },
     "^(P\\d|Sum|overtime|paid overtime) .*\\d\\.\\d", "^Project +Description +11 +12"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.report);
    OrkDString text;
    JupPageHeads heads;
    {
      // The project report warns of a person who is no resource.
      testing::internal::CaptureStdout();
      TykTestTransaction transaction;
      c.make(text, heads);
      // The captured text is dropped, but the capture still has to be ended before the next case
      // starts one.
      testing::internal::GetCapturedStdout();
    }
    std::vector<std::string> pages = PrintedPages(text, heads);
    EXPECT_GE(pages.size(), 3u) << "the report breaks into pages";
    int headed = 0;
    for (size_t page = 0; page < pages.size(); page++) {
      SCOPED_TRACE("page " + std::to_string(page + 1) + ":\n" + pages[page]);
      std::istringstream lines(pages[page]);
      // Reset for every page: a header on an earlier page does not count for the rows of this one.
      bool header = false;
      for (std::string line; std::getline(lines, line);) {
        line = std::regex_replace(line, std::regex("^\\s+|\\s+$"), "");
        // Tested before the row pattern and kept once true, so the header may stand several lines
        // above the first row.
        header = header || std::regex_search(line, std::regex(c.header));
        if (std::regex_search(line, std::regex(c.row))) {
          EXPECT_TRUE(header) << "a row without the header above it: " << line;
          // The first row settles the page, because later rows have the same header above them.
          break;
        }
      }
      // The first page is left out, as it has its header without any repetition.
      headed += page > 0 && header;
    }
    EXPECT_GE(headed, 1) << "a later page repeats the header";
  }
}
