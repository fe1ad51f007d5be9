#include "ZemtraGui.h"

using testing::HasSubstr;

namespace {
std::string Property(const std::string& aWindow, const std::string& aName)
{
  return ZemtraCommandOutput("xprop -id " + aWindow + " " + aName);
}

// A data directory whose setup database has the message texts but no
// window descriptions, and a time database.
void PrepareWithoutWindows(const ZemtraDataDir& aDir)
{
  ASSERT_EQ(0, aDir.Run("-createsdb -strip").exitStatus);
  ASSERT_EQ(0, aDir.Run("-compile " ZEMTRA_SOURCE_DIR "/setup/*.msg").exitStatus);
  ASSERT_EQ(0, aDir.Run("-cmd", "y\n").exitStatus);
}

void PressReturnIn(const std::string& aWindow)
{
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + aWindow + " key Return").c_str()));
}
} // namespace

TEST(ZemtraGui, MainToolOpensAndTheCloseRequestEndsTheProgram)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraGuiRun run(dir, "");
  std::string window = run.WaitForWindow("Zemtra");
  ASSERT_NE("", window) << run.Out() << run.Err();
  EXPECT_THAT(Property(window, "WM_NAME"), HasSubstr("\"Zemtra\""));
  std::string hints = Property(window, "WM_NORMAL_HINTS");
  EXPECT_THAT(hints, HasSubstr("program specified size: 480 by 320"));
  EXPECT_THAT(hints, HasSubstr("program specified minimum size: 400 by 200"));
  EXPECT_THAT(Property(window, "WM_PROTOCOLS"), HasSubstr("WM_DELETE_WINDOW"));
  ZemtraScreenshot(window, "MainTool");
  ASSERT_EQ(0, system(("'" ZEMTRA_WM_CLOSE "' " + window).c_str()));
  EXPECT_EQ(0, run.WaitForExit());
  EXPECT_THAT(run.Out(), testing::Not(HasSubstr("WARNING"))) << "the normal end is quiet";
  EXPECT_THAT(run.Out(), HasSubstr("Bye...\n"));
}

// The upper left corner of a window on the screen, as "x,y".
std::string Corner(const std::string& aWindow)
{
  std::string info = ZemtraCommandOutput("xwininfo -id " + aWindow);
  auto value = [&info](const std::string& aLabel) {
    size_t at = info.find(aLabel);
    return at == std::string::npos ? std::string("?") : std::to_string(atoi(info.c_str() + at + aLabel.size()));
  };
  return value("Absolute upper-left X:") + "," + value("Absolute upper-left Y:");
}

// A window opens a little below and right of the window it was opened
// from, moved back where it would leave the 1280x1024 screen: the week list
// (330x408) from the main window moved to each place.
TEST(ZemtraGui, AWindowOpensNearItsOpenerInsideTheScreen)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  struct Case {
    int x, y;
    const char* list;
  } cases[] = {{100, 150, "140,190"}, {1000, 800, "950,616"}};
  for (const Case& c : cases) {
    ZemtraGuiRun run(dir, "");
    std::string main = run.WaitForWindow("Zemtra");
    ASSERT_NE("", main) << run.Out() << run.Err();
    std::string at = std::to_string(c.x) + " " + std::to_string(c.y);
    ASSERT_EQ(0, system(("xdotool windowmove --sync " + main + " " + at).c_str()));
    ZemtraClickIn(main, 60, 14);
    ASSERT_EQ(0, system("xdotool key Return"));
    std::string list = run.WaitForWindow("Zemtra weeks");
    ASSERT_NE("", list) << run.Out() << run.Err();
    EXPECT_EQ(c.list, Corner(list)) << "opened from " << at;
    ZemtraScreenshot("root", std::string("OpenedNear") + std::to_string(c.x));
    run.Signal(SIGINT);
    EXPECT_EQ(0, run.WaitForExit());
  }
}

// Shrunk as far as the window manager lets a person shrink them, the main
// window keeps its whole menu bar and the person and project lists keep
// their buttons (the rightmost last to go) and the rows of their lists.
TEST(ZemtraGui, AtTheirMinimumSizeTheWindowsKeepTheirMenusButtonsAndLists)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraWindowManager manager;
  ASSERT_TRUE(ZemtraWindowManager::IsRunning());
  ZemtraDataDir dir;
  dir.PrepareAll();
  ASSERT_EQ(0, dir.Run("-cmd", "rp P1 \"First project\"\n").exitStatus);
  ZemtraOpenAtStart(dir, {{"TykWrpLibPerson", "TykPersonListTool"}, {"TykWrpLibProject", "TykProjectListTool"}});
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  struct Case {
    const char* window, *shot, *minimum;
    int width, height;
    std::vector<std::string> shown;
  } cases[] = {
    {"Zemtra", "main", "400 by 200", 400, 200, {"Transfer"}},
    {"Zemtra persons", "persons", "280 by 240", 280, 240, {"Close", ZemtraLogin()}},
    {"Zemtra projects", "projects", "360 by 260", 360, 260, {"Close", "Open to you", "P1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window);
    std::string window = run.WaitForShownWindow(c.window);
    ASSERT_NE("", window) << run.Out() << run.Err();
    EXPECT_THAT(Property(window, "WM_NORMAL_HINTS"), HasSubstr(std::string("program specified minimum size: ") +
                                                               c.minimum));
    EXPECT_EQ(0, system(("xdotool windowraise " + window + " windowsize " + window + " 40 40").c_str()));
    ZemtraWaitIdle();
    std::string info = ZemtraCommandOutput("xwininfo -id " + window);
    EXPECT_THAT(info, HasSubstr("Width: " + std::to_string(c.width) + "\n"));
    EXPECT_THAT(info, HasSubstr("Height: " + std::to_string(c.height) + "\n"));
    ZemtraScreenshot(window, std::string("minimum-") + c.shot);
    for (const std::string& text : c.shown)
      EXPECT_TRUE(ZemtraShowsText(dir, window, text)) << text;
  }
  run.Signal(SIGINT);
  EXPECT_EQ(0, run.WaitForExit());
}

// A broken pipe is only logged; an interrupt ends the program in order.
TEST(ZemtraGui, BrokenPipeIsLoggedAndAnInterruptEndsTheProgram)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraGuiRun run(dir, "-lf log.txt");
  ASSERT_NE("", run.WaitForWindow("Zemtra"));
  run.Signal(SIGPIPE);
  for (int i = 0; i < 200 && dir.Read("log.txt").find("Broken pipe") == std::string::npos; i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_THAT(dir.Read("log.txt"), HasSubstr("***ERROR: Broken pipe...\n"));
  EXPECT_NE("", run.WaitForWindow("Zemtra")) << "still running";
  run.Signal(SIGINT);
  EXPECT_EQ(0, run.WaitForExit());
  EXPECT_THAT(run.Out(), HasSubstr("Bye...\n"));
}

TEST(ZemtraGui, WithoutMainToolThePanicDialogEndsTheProgram)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  PrepareWithoutWindows(dir);
  ZemtraGuiRun run(dir, "");
  std::string panic = run.WaitForWindow("PANIC");
  ASSERT_NE("", panic) << run.Out() << run.Err();
  ZemtraScreenshot(panic, "PanicDialog");
  PressReturnIn(panic);
  EXPECT_EQ(1, run.WaitForExit());
  EXPECT_THAT(run.Out(), HasSubstr("Aborting program...\n"));
}

TEST(ZemtraGui, AFreshDataDirectoryAsksTheCreateQuestionInADialog)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareSetup();
  ZemtraGuiRun run(dir, "");
  std::string query = run.WaitForWindow("Query");
  ASSERT_NE("", query) << run.Out() << run.Err();
  ZemtraScreenshot(query, "CreateQuestion");
  PressReturnIn(query);
  std::string window = run.WaitForWindow("Zemtra");
  EXPECT_NE("", window);
  EXPECT_TRUE(dir.Exists("tramvok.db"));
  run.Signal(SIGINT);
  EXPECT_EQ(0, run.WaitForExit());
}

TEST(ZemtraGui, ClosingTheQuestionThroughTheWindowManagerDeclines)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareSetup();
  ZemtraGuiRun run(dir, "");
  std::string query = run.WaitForWindow("Query");
  ASSERT_NE("", query) << run.Out() << run.Err();
  ASSERT_EQ(0, system(("'" ZEMTRA_WM_CLOSE "' " + query).c_str()));
  std::string panic = run.WaitForWindow("PANIC");
  ASSERT_NE("", panic) << "declined: the application cannot start";
  EXPECT_FALSE(dir.Exists("tramvok.db"));
  PressReturnIn(panic);
  EXPECT_EQ(1, run.WaitForExit());
}

// A second program on a held database shows the panic dialog, over no other
// window; its title bar's close ends the program as "Abort program" does,
// and leaves the database as it was.
TEST(ZemtraGui, ThePanicDialogsCloseEndsTheProgram)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraWindowManager manager;
  ASSERT_TRUE(ZemtraWindowManager::IsRunning());
  ZemtraDataDir dir;
  dir.PrepareAll();
  {
    ZemtraHolder holder(dir);
    ASSERT_TRUE(holder.WaitForPrompt());
    ZemtraGuiRun run(dir, "");
    std::string panic = run.WaitForShownWindow("PANIC");
    ASSERT_NE("", panic) << run.Out() << run.Err();
    ZemtraWaitIdle();
    ZemtraScreenshot(panic, "panic-dialog");
    ASSERT_EQ(0, system(("'" ZEMTRA_WM_CLOSE "' " + panic).c_str()));
    EXPECT_EQ(1, run.WaitForExit()) << "the program ends, without a window left";
    EXPECT_THAT(run.Out(), HasSubstr("Aborting program...\n"));
  }
  ZemtraResult after = dir.Run("-cmd", "lw\n");
  EXPECT_EQ(0, after.exitStatus) << after.out << after.err;
  EXPECT_THAT(after.out, ::testing::Not(HasSubstr("locked")));
}
