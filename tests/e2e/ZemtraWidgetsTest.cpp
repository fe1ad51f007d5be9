#include "ZemtraGui.h"

using testing::HasSubstr;

namespace {
// Clicks at a place of the window, or of the screen when no window is given
// (the menus and popups are windows of their own).
void Click(const std::string& aWindow, int aX, int aY, int aButton = 1)
{
  std::string where = aWindow.empty() ? "" : "--window " + aWindow + " ";
  ASSERT_EQ(0, system(("xdotool mousemove " + where + std::to_string(aX) + " " + std::to_string(aY) + " click " +
                       std::to_string(aButton))
                        .c_str()));
  ZemtraWaitIdle();
}

// The lines of the log file written since the given length.
std::string LogSince(const ZemtraDataDir& aDir, size_t& aSeen)
{
  std::string log;
  for (int i = 0; i < 30; i++) {
    log = aDir.Read("log.txt");
    if (log.size() > aSeen)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::string news = log.size() > aSeen ? log.substr(aSeen) : "";
  aSeen = log.size();
  return news;
}

// A screenshot of the window into the build tree (8-bit RGB, which the
// comparison reads), compared with the reference image of that name; a few
// differing pixels are tolerated.
void ExpectLooksLike(const std::string& aWindow, const std::string& aName)
{
  std::string dir = std::string(ZEMTRA_BUILD_DIR) + "/screenshots";
  std::filesystem::create_directories(dir);
  std::string shot = dir + "/" + aName;
  ASSERT_EQ(0, system(("import -window " + aWindow + " PNG24:" + shot).c_str()));
  EXPECT_EQ(0, system(("python3 " ZEMTRA_SOURCE_DIR "/tests/postscript/compare_png.py " ZEMTRA_SOURCE_DIR
                       "/tests/framework/gui/reference/" + aName + " " + shot + " 0.03").c_str()))
    << aName;
}
} // namespace

// The test tool of tests/e2e/widgets.td, opened by the real program on the
// test wrapper: its button, list, text field, menu, popup menu and dialog
// call back by name, and the wrapper's log shows what arrived. Beside it a
// tree browser lays out one node tool per user group.
TEST(ZemtraGui, TheWidgetsOfATestToolCallBackByName)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ASSERT_EQ(0, dir.Run("-compile " ZEMTRA_SOURCE_DIR "/tests/e2e/widgets.td").exitStatus);
  ZemtraGuiRun run(dir, "-lf log.txt");
  std::string window = run.WaitForWindow("Widgets");
  ASSERT_NE("", window) << run.Out() << run.Err();
  ExpectLooksLike(window, "widgets.png");
  // The tree of user groups: the root node at the first level, centred on
  // its two group nodes at the second (x 10 + 80 + 20, y 10 and 50).
  std::string tree = run.WaitForWindow("Tree");
  ASSERT_NE("", tree);
  ExpectLooksLike(tree, "tree.png");
  size_t seen = 0;
  LogSince(dir, seen);
  for (int y : {25, 65}) {
    Click(tree, 150, y);
    EXPECT_THAT(LogSince(dir, seen), HasSubstr("Callback TestNode received\narg #0: group node")) << "node at y " << y;
  }

  Click(window, 50, 86);
  EXPECT_THAT(LogSince(dir, seen), HasSubstr("Callback TestPress received\narg #0: pressed"));
  // The first message opens the log window; the popup must not race it.
  ASSERT_NE("", run.WaitForWindow("Log"));
  Click(window, 60, 125);
  EXPECT_THAT(LogSince(dir, seen), HasSubstr("Callback TestPick received\nstring #0: WEX version 2.36"));
  // The popup menu is built anew at each button 3: give it time to show,
  // and on a busy machine another try.
  std::string picked;
  for (int attempt = 0; attempt < 3 && picked.find("Callback TestSecond received") == std::string::npos; attempt++) {
    if (attempt > 0) {
      ASSERT_EQ(0, system("xdotool key Escape"));
    }
    Click(window, 50, 50, 3);
    ZemtraWaitIdle();
    Click("", 92, 87);
    picked += LogSince(dir, seen);
  }
  EXPECT_THAT(picked, HasSubstr("Callback TestSecond received"));
  Click(window, 280, 55);
  ASSERT_EQ(0, system("xdotool type typed"));
  // The menu's Save hands the edited field over first.
  Click(window, 15, 12);
  Click("", 40, 43);
  std::string saved = LogSince(dir, seen);
  EXPECT_THAT(saved, HasSubstr("Callback TestField received\nstring #0: typed"));
  EXPECT_THAT(saved, HasSubstr("Callback TestSave received"));
  EXPECT_LT(saved.find("TestField"), saved.find("TestSave"));

  Click(window, 15, 12);
  Click("", 40, 66);
  std::string ask = run.WaitForWindow("Ask");
  ASSERT_NE("", ask);
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + ask + " type answer").c_str()));
  ASSERT_EQ(0, system("xdotool key Return"));
  EXPECT_THAT(LogSince(dir, seen), HasSubstr("Callback TestAnswer received\nstring #0: answer"));
  Click(ask, 137, 288);
  EXPECT_TRUE(run.WaitUntilGone("Ask")) << "Cancel takes the dialog down";

  Click(window, 15, 12);
  Click("", 35, 160);
  EXPECT_TRUE(run.WaitUntilGone("Widgets")) << "Exit closes the tool";
  ASSERT_EQ(0, system(("'" ZEMTRA_WM_CLOSE "' " + tree).c_str()));
  EXPECT_TRUE(run.WaitUntilGone("Tree"));
  std::string log = run.WaitForWindow("Log");
  ASSERT_NE("", log);
  ASSERT_EQ(0, system(("'" ZEMTRA_WM_CLOSE "' " + log).c_str()));
  EXPECT_EQ(0, run.WaitForExit());
  EXPECT_THAT(run.Out(), HasSubstr("Bye...\n"));
}
