#include "ZemtraGui.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

using testing::HasSubstr;
using testing::Not;

namespace {
// A top-level window of the setup data: its description name, its title
// and the wrapper type the setup data gives it.
struct ToolWindow {
  std::string name;
  std::string title;
  std::string wrapper = "WexWrp";
};

std::string ReadAll(const std::filesystem::path& aPath)
{
  std::ifstream in(aPath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every "td" source that goes into a prepared setup database, as one text.
std::string SetupSources()
{
  std::string all;
  for (const auto& entry : std::filesystem::directory_iterator(ZEMTRA_SOURCE_DIR "/setup"))
    if (entry.path().extension() == ".td")
      all += ReadAll(entry.path()) + "\n";
  return all;
}

// The top-level windows of the sources, each with the wrapper that a tool
// launcher entry or a tool match names for it; a window that none names
// opens on a plain wrapper, as the main tool does.
std::vector<ToolWindow> ToolWindows(const std::string& aSources)
{
  std::map<std::string, std::string> wrappers;
  std::regex launched("WexOpenToolOnWrp\\(\\s*\"(\\w+)\"\\s*,\\s*\"(\\w+)\"\\s*\\)");
  for (std::sregex_iterator m(aSources.begin(), aSources.end(), launched), end; m != end; ++m)
    wrappers[(*m)[2]] = (*m)[1];
  // The day-note window is opened by the week sheet on a day-note wrapper.
  std::regex dayNote("TykEditDayComment\\(\\s*\"(\\w+)\"");
  for (std::sregex_iterator m(aSources.begin(), aSources.end(), dayNote), end; m != end; ++m)
    wrappers[(*m)[1]] = "TykWrpDayComment";
  std::regex matched("%\\s*ToolMatch:\\s*\\w+\\s*\\{([^}]*)\\}");
  std::regex tool("ToolName\\s*=\\s*(\\w+)"), wrapper("WrpType\\s*=\\s*(\\w+)");
  for (std::sregex_iterator m(aSources.begin(), aSources.end(), matched), end; m != end; ++m) {
    std::string body = (*m)[1];
    std::smatch t, w;
    if (std::regex_search(body, t, tool) && std::regex_search(body, w, wrapper))
      wrappers[t[1]] = w[1];
  }
  std::vector<ToolWindow> windows;
  std::regex top("%\\s*TopLevel:\\s*(\\w+)\\s*\\{[^%]*?title\\s*=\\s*\"([^\"]*)\"");
  for (std::sregex_iterator m(aSources.begin(), aSources.end(), top), end; m != end; ++m) {
    ToolWindow window{(*m)[1], (*m)[2]};
    if (wrappers.count(window.name))
      window.wrapper = wrappers[window.name];
    windows.push_back(window);
  }
  return windows;
}
} // namespace

// Every top-level tool of the setup data opens through the development
// start-up of the real program, each is photographed, and the run resolves
// every callback and finds every description it needs.
TEST(ZemtraGui, EveryToolOfTheSetupDataOpens)
{
  ZEMTRA_NEEDS_DISPLAY();
  std::vector<ToolWindow> windows = ToolWindows(SetupSources());
  ASSERT_GE(windows.size(), 10u) << "the framework's tools are described in setup/";
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::string startup = "% Startup: WexDevelopmentTool {\n";
  for (const ToolWindow& window : windows)
    startup += "  Startup = WexOpenToolOnWrp(\"" + window.wrapper + "\", \"" + window.name + "\");\n";
  std::ofstream(dir.File("every-tool.td")) << startup << "}\n";
  ASSERT_EQ(0, dir.Run("-compile every-tool.td").exitStatus);

  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::vector<std::string> ids;
  for (const ToolWindow& window : windows) {
    ids.push_back(run.WaitForWindow(window.title));
    EXPECT_NE("", ids.back()) << window.name << " \"" << window.title << "\" did not open\n" << run.Out() << run.Err();
  }
  // The windows open one over the other: each is raised and drawn before
  // its picture is taken.
  for (size_t i = 0; i < windows.size(); i++) {
    if (ids[i].empty())
      continue;
    ZemtraRaisedScreenshot(ids[i], "tool-" + windows[i].name);
  }
  run.Signal(SIGINT);
  EXPECT_EQ(0, run.WaitForExit());
  std::string log = dir.Read("run.log") + run.Out() + run.Err();
  EXPECT_THAT(log, Not(HasSubstr("may not be resolved")));
  EXPECT_THAT(log, Not(HasSubstr("Descriptor ")));
  EXPECT_THAT(log, Not(HasSubstr("Cannot open")));
}

// A log file that cannot be opened, typed into the log window, comes back
// as the error dialog; its OK takes it down.
TEST(ZemtraGui, AFailedCommandShowsTheErrorDialog)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  ZemtraGuiRun run(dir, "-log");
  std::string log = run.WaitForWindow("Zemtra log");
  ASSERT_NE("", log) << run.Out() << run.Err();
  ZemtraClickIn(log, 150, 400);
  ASSERT_EQ(0, system("xdotool type /no/such/dir/run.log"));
  ASSERT_EQ(0, system("xdotool key Tab"));
  std::string error = run.WaitForWindow("Error");
  ASSERT_NE("", error) << run.Out() << run.Err();
  ZemtraScreenshot(error, "ErrorDialog");
  ASSERT_EQ(0, system(("xdotool windowfocus --sync " + error + " key Return").c_str()));
  EXPECT_TRUE(run.WaitUntilGone("Error")) << "OK takes the dialog down";
  run.Signal(SIGINT);
  EXPECT_EQ(0, run.WaitForExit());
}

// A text opened from the make list in the text window is edited, saved
// (the file then holds the edited text) and printed through the print
// command set in the printer window, which here writes a file.
TEST(ZemtraGui, ATextIsSavedAndPrintedThroughTheTextWindow)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::ofstream(dir.File("notes.msg")) << "TestIdNote = \"first\";\n";
  ASSERT_EQ(0, dir.Run("-addsrc notes.msg").exitStatus);
  ZemtraGuiRun run(dir, "-dev");
  std::string development = run.WaitForWindow("Zemtra development");
  ASSERT_NE("", development) << run.Out() << run.Err();

  ZemtraClickIn(development, 130, 256);
  std::string printer = run.WaitForWindow("Zemtra printer");
  ASSERT_NE("", printer);
  ZemtraClickIn(printer, 50, 20);
  ZemtraClickIn(printer, 210, 63);
  ASSERT_EQ(0, system("xdotool key End BackSpace BackSpace type 'cat > printed.ps'"));
  ASSERT_EQ(0, system("xdotool key Tab"));
  ZemtraScreenshot(printer, "PrinterToCommand");

  ZemtraClickIn(development, 130, 76);
  std::string sources = run.WaitForWindow("Zemtra source files");
  ASSERT_NE("", sources);
  ZemtraClickIn(sources, 100, 14);
  ZemtraClickIn(sources, 238, 251);
  std::string text = run.WaitForWindow("Zemtra text");
  ASSERT_NE("", text) << run.Out() << run.Err();
  ZemtraClickIn(text, 300, 200);
  ASSERT_EQ(0, system("xdotool key ctrl+End type 'TestIdMore = \"second\";'"));
  ZemtraScreenshot(text, "TextWindow");
  ZemtraClickIn(text, 22, 463);
  for (int i = 0; i < 30 && dir.Read("notes.msg").find("second") == std::string::npos; i++)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ("TestIdNote = \"first\";\nTestIdMore = \"second\";", dir.Read("notes.msg"));

  ZemtraClickIn(text, 116, 463);
  std::string info = run.WaitForWindow("Information");
  ASSERT_NE("", info) << run.Out() << run.Err();
  ZemtraScreenshot(info, "PrintedInfo");
  std::string printed = dir.Read("printed.ps");
  EXPECT_EQ(0u, printed.find("%!PS")) << printed.substr(0, 200);
  EXPECT_THAT(printed, HasSubstr("second"));
  run.Signal(SIGINT);
  EXPECT_EQ(0, run.WaitForExit());
}

namespace {
// The log written since the last call, waiting until the text appears.
std::string LogUntil(const ZemtraDataDir& aDir, size_t& aSeen, const std::string& aText)
{
  std::string log;
  for (int i = 0; i < 50; i++) {
    log = aDir.Read("run.log");
    if (log.find(aText, aSeen) != std::string::npos)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  std::string news = log.size() > aSeen ? log.substr(aSeen) : "";
  aSeen = log.size();
  return news;
}
} // namespace

// A source compiled in the compiler window changes the tool that opens
// next from the development window.
TEST(ZemtraGui, TheCompilerWindowsChangeShowsAtTheNextOpening)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::ofstream(dir.File("changed.td")) << "% TopLevel: WexPrinterTool { title = \"Changed printer\"; width = 240;\n"
                                           "  height = 80; Controller = WexCntrExit; WMCloseCB = WexExitTool; gac = *; }\n";
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string development = run.WaitForWindow("Zemtra development");
  ASSERT_NE("", development) << run.Out() << run.Err();
  ZemtraClickIn(development, 130, 46);
  std::string compiler = run.WaitForWindow("Zemtra description compiler");
  ASSERT_NE("", compiler);
  ZemtraClickIn(compiler, 200, 22);
  ASSERT_EQ(0, system("xdotool type changed.td"));
  ASSERT_EQ(0, system("xdotool key Tab"));
  ZemtraClickIn(compiler, 27, 61);
  size_t seen = 0;
  EXPECT_THAT(LogUntil(dir, seen, "Compiled OK."), HasSubstr("Compiling: changed.td\nCompiled OK."));
  ZemtraClickIn(development, 130, 256);
  EXPECT_NE("", run.WaitForWindow("Changed printer")) << run.Out() << run.Err();
  run.Signal(SIGINT);
  EXPECT_EQ(0, run.WaitForExit());
}

// The make window compiles every listed source once, then nothing, then
// only the source that changed.
TEST(ZemtraGui, TheMakeWindowRecompilesOnlyChangedSources)
{
  ZEMTRA_NEEDS_DISPLAY();
  ZemtraDataDir dir;
  dir.PrepareAll();
  std::ofstream(dir.File("a.msg")) << "TestIdA = \"a\";\n";
  std::ofstream(dir.File("b.msg")) << "TestIdB = \"b\";\n";
  ASSERT_EQ(0, dir.Run("-addsrc a.msg b.msg").exitStatus);
  ZemtraGuiRun run(dir, "-dev -lf run.log");
  std::string development = run.WaitForWindow("Zemtra development");
  ASSERT_NE("", development) << run.Out() << run.Err();
  ZemtraClickIn(development, 130, 76);
  std::string sources = run.WaitForWindow("Zemtra source files");
  ASSERT_NE("", sources);
  size_t seen = 0;
  ZemtraClickIn(sources, 26, 251);
  std::string first = LogUntil(dir, seen, "Compiling: b.msg\nCompiled OK.");
  EXPECT_THAT(first, HasSubstr("Compiling: a.msg\nCompiled OK."));
  EXPECT_THAT(first, HasSubstr("Compiling: b.msg\nCompiled OK."));
  ZemtraClickIn(sources, 26, 251);
  EXPECT_THAT(LogUntil(dir, seen, "Nothing to be done"), HasSubstr("Nothing to be done for make..."));
  std::filesystem::last_write_time(dir.File("a.msg"),
                                   std::filesystem::file_time_type::clock::now() + std::chrono::seconds(60));
  ZemtraClickIn(sources, 26, 251);
  std::string second = LogUntil(dir, seen, "Compiled OK.");
  EXPECT_THAT(second, HasSubstr("Compiling: a.msg\nCompiled OK."));
  EXPECT_THAT(second, Not(HasSubstr("b.msg")));
  run.Signal(SIGINT);
  EXPECT_EQ(0, run.WaitForExit());
}
