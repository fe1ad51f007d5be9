#include "JupAsciiDoc.h"
#include "JupDocument.h"
#include "JupPageHeads.h"
#include "JupTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string Lines(int aCount)
{
  std::string text;
  for (int i = 1; i <= aCount; i++)
    text += "Line " + std::to_string(i) + " (of the text)\n";
  return text;
}

std::string Print(JupAsciiDoc& aText, bool aComments, int& aPages)
{
  JupDocument doc(2, 2, "Plain text", "zemtra tests");
  doc.SetComments(aComments);
  doc.Add(aText);
  OrkDString out;
  doc.Finish(out);
  aPages = doc.PageCount();
  std::string dir = JupTest::TempDir();
  JupTest::ExpectRenders(std::string(out), dir);
  std::filesystem::remove_all(dir);
  return std::string(out);
}

} // namespace

TEST(JupAsciiDoc, SixtyLinesFillOnePageAndContinue)
{
  JupAsciiDoc text;
  text.Add(Lines(60).c_str());
  int pages = 0;
  std::string out = Print(text, false, pages);
  EXPECT_EQ(2, pages);
  std::string first = out.substr(0, out.find("%%Page: 2"));
  // y runs from 262 mm down to 22 mm: 742 to 62 points.
  EXPECT_NE(std::string::npos, first.find("28 742 moveto\n(Line 1 \\(of the text\\)) show\n"));
  EXPECT_NE(std::string::npos, first.find("28 62 moveto\n(Line 49 \\(of the text\\)) show\nshowpage\n"));
  EXPECT_NE(std::string::npos, out.find("%%Page: 2\nnewpath 0 0 moveto 595 0 rlineto 0 841 rlineto -595 0 rlineto "
                                        "closepath clip\n28 742 moveto\n(Line 50 "));
  EXPECT_NE(std::string::npos, out.find("gsave\nnewpath\n/Courier findfont\n12 scalefont\nsetfont\n"));
  JupTest::ExpectGolden("asciidoc.ps", out);
}

TEST(JupAsciiDoc, LineNumbersAndMargins)
{
  JupAsciiDoc text;
  text.SetLineNumbers();
  text.SetLeftMargin(20);
  text.SetTopMargin(40);
  text.SetBottomMargin(200);
  text.Add(OrkDString("first\n\nthird\tcolumn\nlast without newline"));
  int pages = 0;
  std::string out = Print(text, true, pages);
  EXPECT_NE(std::string::npos, out.find("% \n% Adding an ascii document with fixed font...\n% \ngsave\nnewpath\n"
                                        "% Set font-type...\n/Courier findfont\n6 scalefont\n"));
  EXPECT_NE(std::string::npos, out.find("39 728 moveto\n(0001) show\n% Set font-type...\n/Courier findfont\n"
                                        "12 scalefont\nsetfont\n0.000000 setgray\n1 setlinewidth\n"
                                        "56 728 moveto\n(first) show\n"));
  EXPECT_NE(std::string::npos, out.find("(0002) show\n"));
  EXPECT_NE(std::string::npos, out.find("(third\\tcolumn) show\n"));
  EXPECT_NE(std::string::npos, out.find("(0004) show\n"));
  EXPECT_NE(std::string::npos, out.find("(last without newline) show\n"));
  EXPECT_EQ(std::string::npos, out.find("(0005)"));
  JupTest::ExpectGolden("numbered.ps", out);
}

TEST(JupAsciiDoc, EmptyTextPrintsNoLine)
{
  JupAsciiDoc text;
  int pages = 0;
  std::string out = Print(text, false, pages);
  EXPECT_EQ(1, pages);
  EXPECT_EQ(std::string::npos, out.find(") show"));
}

// The widest line decides the font's size: a line that fits at 12 points
// keeps them, a wider one (the week report's 102 columns, the person
// report's 80) gets the largest tenth of a point at which it stays between
// the margins of A4 portrait, 190 mm (538 points) wide, and closer lines.
TEST(JupAsciiDoc, TheWidestLineFitsBetweenTheMargins)
{
  const struct {
    int columns;
    const char* size;
    int secondLineY;
  } cases[] = {{74, "12", 728}, {80, "11.2", 728}, {102, "8.8", 731}, {300, "2.9", 739}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.columns);
    JupAsciiDoc text;
    text.Add(OrkDString((std::string(c.columns - 3, '-') + "END\nnext\n").c_str()));
    int pages = 0;
    std::string out = Print(text, false, pages);
    EXPECT_NE(std::string::npos, out.find(std::string("/Courier findfont\n") + c.size + " scalefont\n"));
    EXPECT_LE(c.columns * 0.6 * std::stod(c.size), (210 - 20) / 25.4 * 72);
    EXPECT_NE(std::string::npos, out.find("28 " + std::to_string(c.secondLineY) + " moveto\n(next) show\n"));
  }
}

// A page that continues a run of columns begins with the run's header,
// unnumbered; a page that starts outside every run begins with its line.
// The runs: the header of lines 2 and 3 heads lines 4 to 69, the header of
// line 72 heads lines 73 to the end.
TEST(JupAsciiDoc, APageInsideARunOfColumnsStartsWithItsHeader)
{
  std::string text = "Title\n\nName  Hours\n=====\n";
  for (int i = 4; i < 70; i++)
    text += "row " + std::to_string(i) + "\n";
  text += "\nSecond\nWho  When\n";
  for (int i = 73; i < 140; i++)
    text += "entry " + std::to_string(i) + "\n";
  OrkDString so(text.c_str());
  JupPageHeads heads;
  heads.Begin(OrkDString(text.substr(0, text.find("row 4")).c_str()), 7);
  heads.End(OrkDString(text.substr(0, text.find("\nSecond")).c_str()));
  size_t second = text.find("Who");
  heads.Begin(OrkDString(text.substr(0, second + 10).c_str()), static_cast<int>(second));
  EXPECT_EQ(nullptr, heads.HeaderOf(3));
  EXPECT_EQ(std::string("Name  Hours\n=====\n"), std::string(*heads.HeaderOf(4)));
  EXPECT_EQ(nullptr, heads.HeaderOf(70));
  EXPECT_EQ(std::string("Who  When\n"), std::string(*heads.HeaderOf(139)));

  const struct {
    int bottom;
    bool numbered;
    // What each page after the first starts with.
    std::vector<std::string> starts;
  } cases[] = {{20, false, {"(Name  Hours) show\n", "(Who  When) show\n"}},
               {20, true, {"(Name  Hours) show\n", "(Who  When) show\n"}},
               {100, false, {"(Name  Hours) show\n", "(Name  Hours) show\n", "(Who  When) show\n",
                             "(Who  When) show\n"}},
               {234, false, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bottom);
    JupAsciiDoc doc;
    doc.Add(so);
    doc.SetPageHeads(heads);
    doc.SetBottomMargin(c.bottom);
    if (c.numbered)
      doc.SetLineNumbers();
    int pages = 0;
    std::string out = Print(doc, false, pages);
    if (c.starts.empty()) {
      // Lines 262 mm down to 234 mm: the breaks meet every kind of line.
      EXPECT_GT(pages, 20);
      continue;
    }
    ASSERT_EQ(c.starts.size() + 1, static_cast<size_t>(pages));
    for (int page = 2; page <= pages; page++) {
      size_t at = out.find("%%Page: " + std::to_string(page) + "\n");
      size_t show = out.find(") show\n", at);
      size_t open = out.rfind("(", show);
      EXPECT_EQ(c.starts[page - 2], out.substr(open, show + 7 - open)) << "page " << page;
    }
    EXPECT_EQ(std::string::npos, out.find("(0141)")) << "a repeated header is not numbered";
  }
}
