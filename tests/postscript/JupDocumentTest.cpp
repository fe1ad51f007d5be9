/*
 * Builds small PostScript documents through JupDocument and its items, then checks the generated
 * text piece by piece. Most tests follow one path: items go in with Add, Finished calls Finish and
 * has Ghostscript render the result, and the returned string is searched for exact fragments. Body
 * cuts off the prolog so that searches for item output cannot match definitions there. Two
 * documents are also compared with golden files, and SampleForm's picture with a stored PNG. The
 * fragments include line breaks and number formats, so a change in the writer's layout shows up
 * here even when the picture stays the same.
 */
#include "JupAsciiDoc.h"
#include "JupBox.h"
#include "JupComment.h"
#include "JupDocument.h"
#include "JupFont.h"
#include "JupLine.h"
#include "JupText.h"
#include "JupTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The finished text; every document a test makes must also render.
std::string Finished(JupDocument& aDocument)
{
  OrkDString text;
  aDocument.Finish(text);
  // A rendering failure is recorded but does not stop the test, so the caller's own text checks
  // still run and report.
  JupTest::ExpectRenders(std::string(text), JupTest::TempDir());
  return std::string(text);
}

int Count(const std::string& text, const std::string& piece)
{
  int n = 0;
  // The search resumes one character after the last match, so overlapping occurrences count too.
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    n++;
  return n;
}

// The text written after the prolog, where the items start.
std::string Body(JupDocument& aDocument)
{
  std::string all = Finished(aDocument);
  // The result still begins with the marker line. If the marker is missing, find gives npos and
  // substr throws, which fails the test instead of searching the wrong text.
  return all.substr(all.find("%%EndProlog\n"));
}

// A page with every kind of item: the picture compared with its rendering.
std::string SampleForm()
{
  JupDocument doc(2, 1, "Sample form", "zemtra tests");
  doc.SetComments(true);
  JupBox frame(JupPoint(10, 10), JupPoint(287, 200));
  doc.Add(frame);
  JupBox shaded(JupPoint(20, 150), JupPoint(120, 190));
  shaded.SetFill(0.5);
  doc.Add(shaded);
  JupBox black(JupPoint(130, 150), JupPoint(150, 170));
  black.SetFill(0);
  doc.Add(black);
  JupGraphContext thick;
  thick.SetLineWidth(3);
  // Six rules, at x = 20, 70, 120, 170, 220 and 270. The title added afterwards crosses them at y
  // = 120, so the picture also depends on the order of the Add calls.
  for (int x = 20; x <= 270; x += 50) {
    JupLine rule(JupPoint(x, 20), JupPoint(x, 140));
    rule.SetContext(thick);
    doc.Add(rule);
  }
  JupText title(JupPoint(20, 120), "Hours (week 12) \\ total:\t40");
  title.SetSize(24);
  title.SetFont(JupFont(1));
  doc.Add(title);
  // The roman font is re-encoded: the accents must show in the picture.
  JupText turned;
  // A hex escape takes as many hex digits as follow it; these end correctly only because t, the
  // space and r are not hex digits. An accent followed by a letter from a to f would need a split
  // literal.
  turned.Set(90, JupPoint(200, 30), "Rotated \xe9t\xe9 \xc5r");
  turned.SetSize(20);
  doc.Add(turned);
  JupText sans(JupPoint(160, 100), "Helvetica");
  sans.SetFont(JupFont(3));
  doc.Add(sans);
  return Finished(doc);
}

} // namespace

TEST(JupDocument, PageSizes)
{
  struct Case { int paper, orientation, width, height; bool rotated; const char* clip; };
  const Case cases[] = {
    {2, 1, 297, 210, true, "newpath 0 0 moveto 841 0 rlineto 0 595 rlineto -841 0 rlineto closepath clip\n"},
    {2, 2, 210, 297, false, "newpath 0 0 moveto 595 0 rlineto 0 841 rlineto -595 0 rlineto closepath clip\n"},
    {2, 0, 297, 210, false, "newpath 0 0 moveto 841 0 rlineto 0 595 rlineto -841 0 rlineto closepath clip\n"},
    {1, 2, 297, 420, false, "newpath 0 0 moveto 841 0 rlineto 0 1190 rlineto -841 0 rlineto closepath clip\n"},
    {1, 1, 420, 297, true, "newpath 0 0 moveto 1190 0 rlineto 0 841 rlineto -1190 0 rlineto closepath clip\n"},
    {7, 2, 210, 297, false, "newpath 0 0 moveto 595 0 rlineto 0 841 rlineto -595 0 rlineto closepath clip\n"},
  };
  for (const Case& c : cases) {
    JupDocument doc(c.paper, c.orientation, "t", "c");
    EXPECT_EQ(c.width, doc.Width());
    EXPECT_EQ(c.height, doc.Height());
    EXPECT_EQ(0, doc.XOffset());
    EXPECT_EQ(0, doc.YOffset());
    std::string text = Finished(doc);
    std::string page = "%%Page: 1\n";
    // A rotated page is first moved right by its own height and then turned. For 297 x 210 that is
    // 595 points: a point (x, y) lands at (595 - y, x), so the 841 x 595 clip area fills an
    // upright 595 x 841 sheet. The clip path must come last because it is given in the turned
    // coordinates.
    if (c.rotated)
      page += std::to_string(JupDocument::MmToPoint(c.height)) + " 0 translate\n90 rotate\n";
    page += c.clip;
    EXPECT_NE(std::string::npos, text.find("%%EndProlog\n" + page)) << c.paper << "/" << c.orientation;
  }
}

TEST(JupDocument, Units)
{
  // Conversion drops the fraction towards zero, for negative values too: 297 mm is 841.89 points
  // and gives 841, -297 gives -841, and 1 mm (2.83 points) gives 2. Going back, 596 points are
  // 210.25 mm and give 210, while -10 points are -3.53 mm and give -3.
  const int mm[] = {0, 210, 297, 420, -297, 1};
  const int points[] = {0, 595, 841, 1190, -841, 2};
  for (int i = 0; i < 6; i++)
    EXPECT_EQ(points[i], JupDocument::MmToPoint(mm[i])) << mm[i];
  EXPECT_EQ(210, JupDocument::PointToMm(596));
  EXPECT_EQ(-3, JupDocument::PointToMm(-10));
}

TEST(JupDocument, HeaderWithoutTitleAndCreator)
{
  JupDocument doc(2, 2, nullptr, nullptr);
  std::string text = Finished(doc);
  EXPECT_EQ(0u, text.find("%!PS-Adobe-1.0\n%%Title: No title\n%%Creator: NN\n%%Pages: (atend)\n"
                          "%%EndComments\n%%BeginProlog\n/D {def} def /E {exch} D\n"));
  EXPECT_NE(std::string::npos, text.find("/S {show} D \n"));
  EXPECT_NE(std::string::npos, text.find("/B {/r E D gsave -13 0  R currentpoint \n"));
  EXPECT_NE(std::string::npos, text.find("/ISOLatin1Encoding [\n/.notdef"));
  EXPECT_NE(std::string::npos, text.find("\n/space /exclam /quotedbl /numbersign /dollar /percent /ampersand "
                                         "/quoteright\n"));
  EXPECT_NE(std::string::npos, text.find("/yacute /thorn /ydieresis\n] D\n"
                                         "[RF BF IF FF FB FI] {reencodeISO D} forall\n%%EndProlog\n"));
  JupTest::ExpectGolden("empty.ps", text);
}

TEST(JupDocument, GlyphTableMatchesTheInterpreters)
{
  // Ghostscript carries the standard ISO Latin-1 vector: print the names of
  // both and compare them one by one.
  JupDocument doc(2, 2, nullptr, nullptr);
  std::string text = Finished(doc);
  std::string dir = JupTest::TempDir();
  std::string prolog = text.substr(text.find("/ISOLatin1Encoding ["));
  // The 4 keeps the closing "] D" and its newline, so the cut piece is a complete definition.
  prolog = prolog.substr(0, prolog.find("] D\n") + 4);
  // The interpreter's vector is saved as Std before the prolog defines the same name and hides it.
  // D is defined here because its definition lies before the cut. DONE as the sole output shows
  // that the loop reached code 255 without a mismatch.
  JupTest::WriteFile(dir + "/check.ps", "systemdict /ISOLatin1Encoding get /Std exch def /D {def} def\n" + prolog +
                                          "0 1 255 { dup ISOLatin1Encoding exch get exch Std exch get ne "
                                          "{ (MISMATCH) = } if } for (DONE) =\n");
  std::string output;
  EXPECT_EQ(0, JupTest::Run("gs -q -dNODISPLAY -dBATCH -dNOPAUSE -dSAFER " + dir + "/check.ps", output));
  EXPECT_EQ("DONE\n", output);
}

TEST(JupDocument, Boxes)
{
  struct Case { double fill; const char* ending; };
  const Case cases[] = {
    {-1, "0 0 lineto stroke\nclosepath\nshowpage\n"},
    {0.5, "0 0 lineto\nclosepath\n0.500000 setgray\nfill\n"},
    {0, "0 0 lineto\nclosepath\n0.000000 setgray\nfill\n"},
  };
  for (const Case& c : cases) {
    JupDocument doc(2, 2, "t", "c");
    JupBox box(JupPoint(0, 0), JupPoint(10, 20));
    if (c.fill >= 0)
      box.SetFill(c.fill);
    doc.Add(box);
    std::string body = Body(doc);
    EXPECT_NE(std::string::npos,
              body.find("newpath\n0.000000 setgray\n1 setlinewidth\n0 0 moveto\n28 0 lineto\n28 56 lineto\n"
                        "0 56 lineto\n"))
      << c.fill;
    EXPECT_NE(std::string::npos, body.find(c.ending)) << body;
  }
}

TEST(JupDocument, TextIsQuotedInsideItsString)
{
  struct Case { const char* text; const char* written; };
  const Case cases[] = {
    {"a(b)c", "(a\\(b\\)c) show\n"},
    {"tab\there", "(tab\\there) show\n"},
    {"ends in \\", "(ends in \\\\) show\n"},
    {"100%", "(100%) show\n"},
  };
  for (const Case& c : cases) {
    JupDocument doc(2, 2, "t", "c");
    JupText text(JupPoint(10, 10), c.text);
    doc.Add(text);
    std::string body = Body(doc);
    EXPECT_NE(std::string::npos, body.find(c.written)) << body;
  }
}

TEST(JupDocument, TextLayout)
{
  JupDocument doc(2, 2, "t", "c");
  JupText text;
  text.Set(45, JupPoint(10, 20), "x");
  text.SetSize(9);
  text.SetFont(JupFont(4));
  doc.Add(text);
  // The move to 10, 20 mm (28, 56 points) comes before the rotation, so the text turns about its
  // start and the position itself is not turned. The size stays 9, as it is not converted from
  // millimetres.
  EXPECT_NE(std::string::npos, Body(doc).find("gsave\nnewpath\n/Helvetica-Bold findfont\n9 scalefont\nsetfont\n"
                                              "0.000000 setgray\n1 setlinewidth\n28 56 moveto\n45 rotate\n"
                                              "(x) show\nclosepath\ngrestore\n"));
}

TEST(JupDocument, FontNames)
{
  const char* names[] = {"Courier", "Times-Roman", "Times-Bold", "Times-BoldItalic", "Helvetica",
                         "Helvetica-Bold", "Helvetica-Oblique", "Courier", "Courier-Bold", "Symbol",
                         "Courier", "Courier-Bold", "Times-Roman", "Times-Roman"};
  // Numbers start at -1, hence the index shift by one; a wider range needs more entries in names.
  for (int number = -1; number <= 12; number++)
    EXPECT_STREQ(names[number + 1], JupFont(number).FontName()) << number;
}

TEST(JupDocument, CommentsPrecedeEveryItem)
{
  JupDocument doc(2, 2, "t", "c");
  doc.SetComments(true);
  JupLine line(JupPoint(1, 2), JupPoint(3, 4));
  doc.Add(line);
  JupBox box(JupPoint(1, 2), JupPoint(3, 4));
  box.SetFill(0.25);
  doc.Add(box);
  JupText text(JupPoint(5, 6), "t");
  doc.Add(text);
  std::string body = Body(doc);
  EXPECT_NE(std::string::npos, body.find("% \n% Draw line from 1, 2 to 3, 4\n% \nnewpath\n"));
  // Comments give the coordinates as passed in, not in points. The fill has one decimal, and 0.25,
  // exactly halfway, prints as 0.2.
  EXPECT_NE(std::string::npos,
            body.find("% \n% Draw box lower-left 1, 2 upper-right 3, 4\n% with fill 0.2\n% \nnewpath\n"));
  EXPECT_NE(std::string::npos,
            body.find("% \n% Draw text in position 5, 6 size 12\n% \ngsave\nnewpath\n% Set font-type...\n"
                      "/Times-Roman findfont\n"));
  EXPECT_EQ(1, Count(body, "Set font-type"));
}

TEST(JupDocument, FinishCountsPages)
{
  JupDocument doc(2, 1, "t", "c");
  doc.NextPage();
  doc.NextPage();
  doc.Scale(0.5);
  std::string text = Finished(doc);
  EXPECT_EQ(3, doc.PageCount());
  EXPECT_NE(std::string::npos, text.find("%%Page: 3\n"));
  EXPECT_NE(std::string::npos, text.find("0.50 0.50 scale\n"));
  // The searched text is 20 characters long, so this position means that it ends the file. A page
  // count of two digits would need 21.
  EXPECT_EQ(text.size() - 20, text.rfind("showpage\n%%Pages: 3\n"));
  EXPECT_EQ(3, Count(text, "showpage\n"));
}

TEST(JupDocument, LongPiecesAreKeptWhole)
{
  JupDocument doc(2, 2, "t", "c");
  // Far beyond any fixed buffer, yet within the longest string PostScript takes.
  std::string longText(60000, 'x');
  JupText text(JupPoint(1, 1), longText.c_str());
  doc.Add(text);
  JupComment comment(OrkDString(longText.c_str()));
  doc.Add(comment);
  std::string body = Body(doc);
  EXPECT_NE(std::string::npos, body.find("(" + longText + ") show\n"));
  // The comment must stay on one line, because a wrapped remainder without its own % would be run
  // as PostScript.
  EXPECT_NE(std::string::npos, body.find("% " + longText + "\n"));
}

TEST(JupDocument, GrayOutsideRangeStops)
{
  JupGraphContext context;
  // The statement runs in a child process, so the stop does not end the test run. The second
  // argument is a pattern for the child's error output, so rewording either condition breaks its
  // test.
  EXPECT_DEATH(context.SetGray(1.5), "Gray >= 0.0 && Gray <= 1.0");
  JupBox box;
  EXPECT_DEATH(box.SetFill(-0.1), "Gray >= 0 && Gray <= 1.0");
}

TEST(JupDocument, SampleFormGoldenAndPicture)
{
  std::string text = SampleForm();
  JupTest::ExpectGolden("form.ps", text);
  std::string dir = JupTest::TempDir();
  // SampleForm has rendered the text already; this second rendering puts page-1.png in a directory
  // known here, and must precede both the golden update and the comparison.
  JupTest::ExpectRenders(text, dir);
  std::string expected = JupTest::GoldenPath("form.png");
  if (getenv("ZEMTRA_UPDATE_GOLDEN"))
    JupTest::WriteFile(expected, JupTest::ReadFile(dir + "/page-1.png"));
  std::string output;
  EXPECT_EQ(0, JupTest::Run("python3 " + std::string(ZEMTRA_SOURCE_DIR) + "/tests/postscript/compare_png.py " +
                              expected + " " + dir + "/page-1.png",
                            output))
    << output;
}
