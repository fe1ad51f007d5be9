/*
 * Checks the built-in icons from the factory's list of names down to pixels on a window, and with
 * them font aliases, cursor glyph names and icon files found through ICONPATH. The registration
 * and cursor tests run without a fixture; the others need a display and skip without one. Tests
 * that draw or fetch pixmaps first open a small tool, because WexPixmap::Get takes the widget for
 * which the picture is made. The registration and rendering tests share one table of sizes, which
 * they read by position in the factory's list.
 */
#include "WexGuiTest.h"

#include "WexIcon.h"
#include "WexPixmap.h"
#include "WexPointerCursor.h"
#include "WexWidShell.h"

#include <cstdio>
#include <memory>

namespace {
struct IconSize {
  const char* name;
  int width;
  int height;
  int colours;
};

// The rows stand in the order in which GetIconNames answers, since both users pair row i with name
// i. A new icon needs its row at its sorted place and a higher count in the test below; a row out
// of place makes the names differ.
const IconSize IconSizes[] = {
  {"binocs", 32, 32, 4},         {"bomb", 32, 32, 4},           {"bomb_defuse", 32, 32, 9},
  {"cpp2", 32, 32, 3},           {"debug", 32, 32, 5},          {"left_arrow", 25, 25, 5},
  {"left_arrow_i", 25, 25, 5},   {"newspaper", 32, 32, 5},      {"notebook", 48, 48, 7},
  {"plugin", 32, 32, 4},         {"right_arrow", 25, 25, 5},    {"right_arrow_i", 25, 25, 5},
  {"s_left_arrow", 12, 12, 2},   {"s_left_arrow_i", 12, 12, 3}, {"s_right_arrow", 12, 12, 2},
  {"s_right_arrow_i", 12, 12, 3}, {"tools", 32, 32, 5},         {"wex_icon", 48, 48, 11},
  {"xm_error", 32, 32, 5},       {"xm_information", 32, 32, 3}, {"xm_question", 32, 32, 3},
  {"xm_warning", 32, 32, 4},     {"xm_working", 32, 32, 7},
};

TEST(WexIconFactory, TheBuiltInPicturesAreRegisteredSortedWithTheirSizes)
{
  OrkDStringOrkTmpArray names;
  WexIconFactory::GetIconNames(names);
  // A longer list would index past the end of the table, so a wrong count stops the test here.
  ASSERT_EQ(23, names.Size());
  for (int i = 0; i < names.Size(); i++) {
    const IconSize& expected = IconSizes[i];
    EXPECT_STREQ(expected.name, names[i]);
    std::unique_ptr<WexIcon> icon(WexIconFactory::GetIcon(names[i]));
    int width = 0, height = 0, colours = 0, perPixel = 0;
    // The first string of XPM data is its header: width, height, colours and characters per pixel,
    // so wex_icon starts with 48 48 11 1.
    ASSERT_EQ(4, sscanf(icon->GetData()[0], "%d %d %d %d", &width, &height, &colours, &perPixel));
    EXPECT_EQ(expected.width, width) << expected.name;
    EXPECT_EQ(expected.height, height) << expected.name;
    EXPECT_EQ(expected.colours, colours) << expected.name;
    EXPECT_EQ(1, perPixel) << expected.name;
  }
  EXPECT_FALSE(WexIconFactory::Exists("no_such_icon"));
}

class WexIconTest : public WexGuiTest
{
protected:
  // The source must describe a tool named IconTool. Failures are recorded with EXPECT, because
  // gtest's ASSERT macros cannot be used in a function that returns a value. The waiting events
  // are handled before the tool is handed back.
  WexWidTopLevelWexHandle OpenTool(const char* aSource)
  {
    EXPECT_TRUE(Compile("i.td", aSource)) << TheOutput;
    EXPECT_TRUE(WexToolMgr->OpenNamedTool("IconTool"));
    WexHandle last;
    WexToolMgr->GetLastTool(last);
    ProcessEvents();
    return WexWidTopLevelWexHandle(last);
  }
};

TEST_F(WexIconTest, PixmapsAreCachedPerNameAndBackground)
{
  WEX_NEEDS_DISPLAY();
  WexWidTopLevelWexHandle tool = OpenTool("% TopLevel: IconTool { width = 100; height = 100; }\n");
  Pixmap first = WexPixmap::Get(tool, "bomb");
  EXPECT_NE(0u, first);
  EXPECT_EQ(first, WexPixmap::Get(tool, "bomb"));
  // Only the background changes here, so a cache that looked at the name alone would answer the
  // first pixmap again.
  tool->SetResource(XmNbackground, WexToolMgr->AllocColor("red"));
  Pixmap onRed = WexPixmap::Get(tool, "bomb");
  EXPECT_NE(0u, onRed);
  EXPECT_NE(first, onRed);
  EXPECT_EQ(0u, WexPixmap::Get(tool, "no_such_icon"));
}

// Every picture drawn on a test window, compared with a reference taken
// once and checked by eye; the comparison tolerates small colour changes.
TEST_F(WexIconTest, EveryIconRenders)
{
  WEX_NEEDS_DISPLAY();
  WexWidTopLevelWexHandle tool =
    OpenTool("% TopLevel: IconTool { title = \"Icons\"; width = 464; height = 176; }\n");
  Display* display = WexToolMgr->GetDisplay();
  GC gc = XCreateGC(display, tool->GetWindow(), 0, nullptr);
  OrkDStringOrkTmpArray names;
  WexIconFactory::GetIconNames(names);
  for (int i = 0; i < names.Size(); i++) {
    const IconSize& size = IconSizes[i];
    Pixmap pixmap = WexPixmap::Get(tool, names[i]);
    // Copying from a null pixmap would be an X protocol error, so the test stops before the copy.
    ASSERT_NE(0u, pixmap) << size.name;
    // Eight cells of 56 pixels to a row, after a margin of 8. Icon 17, the 48-pixel wex_icon,
    // lands in column 1 of row 2 at x = 64, y = 120 and ends at 168, inside the window's height of
    // 176.
    int x = 8 + (i % 8) * 56, y = 8 + (i / 8) * 56;
    XCopyArea(display, pixmap, tool->GetWindow(), gc, 0, 0, size.width, size.height, x, y);
  }
  XFreeGC(display, gc);
  // The screenshot is taken by another process on its own connection, so the server must have
  // carried out the copies first.
  XSync(display, False);
  std::string dir = std::string(ZEMTRA_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  std::string shot = dir + "/icons.png";
  char id[32];
  snprintf(id, sizeof id, "0x%lx", tool->GetWindow());
  ASSERT_EQ(0, system(("import -window " + std::string(id) + " PNG24:" + shot).c_str()));
  EXPECT_EQ(0, system(("python3 " ZEMTRA_SOURCE_DIR "/tests/postscript/compare_png.py " ZEMTRA_SOURCE_DIR
                       "/tests/framework/gui/reference/icons.png " + shot + " 0.02").c_str()));
}
} // namespace

namespace {
TEST_F(WexIconTest, FontAliasesLoadOnceAndUnknownOnesAreRefused)
{
  WEX_NEEDS_DISPLAY();
  ASSERT_TRUE(Compile("f.fnt", "Fixed = \"fixed\";\nMissing = \"-no-such-font-*\";\n")) << TheOutput;
  // The alias with the unmatched pattern compiles like the good one; it is refused only when
  // GetFont is asked for it.
  void* fixed = WexSetupMgr->GetFont("Fixed");
  EXPECT_NE(nullptr, fixed);
  EXPECT_EQ(fixed, WexSetupMgr->GetFont("Fixed"));
  testing::internal::CaptureStdout();
  EXPECT_EQ(nullptr, WexSetupMgr->GetFont("Missing"));
  EXPECT_EQ(nullptr, WexSetupMgr->GetFont("NotAnAlias"));
  EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::HasSubstr("Cannot load font: -no-such-font-*"));
}
} // namespace

namespace {
struct ShapeCase {
  const char* name;
  unsigned int shape;
};

TEST(WexPointerCursor, GlyphNamesGiveTheirNumbers)
{
  // The misspelt "wacth" gives 0, which is also the number of X_cursor, so the number alone cannot
  // show a failure; only the unknown name may print something.
  const ShapeCase cases[] = {{"X_cursor", 0}, {"arrow", 2}, {"watch", 150}, {"xterm", 152}, {"wacth", 0}};
  for (const ShapeCase& c : cases) {
    testing::internal::CaptureStdout();
    EXPECT_EQ(c.shape, WexPointerCursor::ShapeByName(c.name)) << c.name;
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::string(c.name) == "wacth", !output.empty()) << output;
  }
}
} // namespace

namespace {
// The first ICONPATH pattern that names an existing file is read.
TEST_F(WexIconTest, XpmFilesAreFoundThroughTheIconPath)
{
  WEX_NEEDS_DISPLAY();
  std::filesystem::create_directories(TheDir / "a");
  std::filesystem::create_directories(TheDir / "b");
  WriteFile("b/dot", "/* XPM */\nstatic char* dot[] = {\"2 2 2 1\", \"  c None\", \". c black\", \". \", \" .\"};\n");
  std::string path = (TheDir / "a/%I.xpm").string() + ":" + (TheDir / "b/%I").string();
  setenv("ICONPATH", path.c_str(), 1);
  WexWidTopLevelWexHandle tool = OpenTool("% TopLevel: IconTool { width = 50; height = 50; }\n");
  EXPECT_NE(0u, WexPixmap::Get(tool, "dot"));
  EXPECT_EQ(0u, WexPixmap::Get(tool, "nowhere"));
  // The variable belongs to the whole process and would reach later tests. The skip comes before
  // it is set, and the checks between do not leave the test early.
  unsetenv("ICONPATH");
}
} // namespace
