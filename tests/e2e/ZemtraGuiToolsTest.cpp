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
    EXPECT_EQ(0, system(("xdotool windowraise " + ids[i]).c_str()));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ZemtraScreenshot(ids[i], "tool-" + windows[i].name);
  }
  run.Signal(SIGINT);
  EXPECT_EQ(0, run.WaitForExit());
  std::string log = dir.Read("run.log") + run.Out() + run.Err();
  EXPECT_THAT(log, Not(HasSubstr("may not be resolved")));
  EXPECT_THAT(log, Not(HasSubstr("Descriptor ")));
  EXPECT_THAT(log, Not(HasSubstr("Cannot open")));
}
