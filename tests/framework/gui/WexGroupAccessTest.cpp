#include "WexGuiTest.h"

#include "WexDescrCore.h"
#include "WexSettings.h"

#include "OrkUtil.h"

#include <dirent.h>
#include <fstream>
#include <regex>
#include <sstream>

namespace {
// Groups "mine" (the user running the tests is its member) and "others"
// (only somebody else), and one tool per case with the case's keys.
class WexGroupAccessTest : public WexGuiTest
{
protected:
  void SetUp() override
  {
    WexGuiTest::SetUp();
    OrkDString user;
    OrkUtilUserName(user);
    std::string groups = "% Group: mine { UserId = \"" + std::string(user) + "\"; }\n"
                         "% Group: others { UserId = \"nobody-else\"; }\n";
    ASSERT_TRUE(Compile("groups.td", groups)) << TheOutput;
  }

  void SetControl(bool aOn)
  {
    OrkTransaction transaction(WexGetSetupDatabase());
    WexSettingsOrkHandle settings;
    WexSettings::GetSettings(settings);
    settings->ActivateGAC(aOn);
    transaction.Commit();
  }

  // Compiles a tool with the keys and a child without keys; the access of
  // both and the edit access of the tool.
  void Check(const std::string& aKeys, bool& aAccess, bool& aChild, bool& aEdit)
  {
    ASSERT_TRUE(Compile("t.td", "% TopLevel: T { " + aKeys + " % XmMenuShell: child { x = 1; } }\n"))
      << TheOutput;
    OrkTransaction transaction(WexGetSetupDatabase());
    WexDescrCoreOrkHandle tool, child;
    OrkHandle item;
    ASSERT_TRUE(WexSetupMgr->GetToolDescr("T", item));
    tool = item;
    ASSERT_TRUE(tool->GetLibItemQuiet("child", item));
    child = item;
    WexHandle noWidget;
    testing::internal::CaptureStdout();
    aAccess = tool->CheckAccess();
    aChild = child->CheckAccess();
    aEdit = tool->CheckEditAccess(noWidget);
    testing::internal::GetCapturedStdout();
    transaction.Commit();
  }
};

struct AccessCase {
  const char* keys;
  bool on;
  bool access;
  bool edit;
};

const AccessCase AccessCases[] = {
  {"", false, true, true},
  {"gac = others;", false, true, true},
  {"", true, false, false},
  {"gac = *;", true, true, false},
  {"gac = *; egac = *;", true, true, true},
  {"egac = *;", true, false, true},
  {"gac = mine;", true, true, false},
  {"gac = others;", true, false, false},
  {"gac = !mine;", true, false, false},
  {"gac = *; gac = !mine;", true, false, false},
  {"gac = *; gac = !others;", true, true, false},
  {"gac = !mine; gac = mine;", true, true, false},
  {"gac = undefined;", true, false, false},
  {"gac = *; egac = mine;", true, true, true},
  {"gac = *; egac = !mine; egac = mine;", true, true, true},
  {"gac = *; egac = *; egac = !mine;", true, true, false},
};

TEST_F(WexGroupAccessTest, KeysGroupsAndTheSwitch)
{
  for (const AccessCase& c : AccessCases) {
    SetControl(c.on);
    bool access = false, child = false, edit = false;
    Check(c.keys, access, child, edit);
    EXPECT_EQ(c.access, access) << "access: " << c.keys << (c.on ? " (on)" : " (off)");
    EXPECT_EQ(c.access, child) << "a child without keys inherits: " << c.keys;
    EXPECT_EQ(c.edit, edit) << "edit: " << c.keys << (c.on ? " (on)" : " (off)");
  }
}

// A top-level description of the project's setup sources: its name, its
// kind and the paths (names below it) of the buttons that close it or take
// it down.
struct SetupWindow {
  std::string name;
  std::string kind;
  std::vector<std::vector<std::string>> closers;
};

// Reads the nesting of the descriptions in a source: comments and strings
// are passed over, every brace opens or closes a level.
void ReadSetupWindows(const std::string& aText, std::vector<SetupWindow>& aOut)
{
  std::regex token("//[^\n]*|\"(?:[^\"\\\\]|\\\\.)*\"|%\\s*(\\w+):\\s*(\\w+)\\s*\\{|ButtonCB\\s*=\\s*(?:WexExitTool|WexPopdownDialog)\\b|[{}]");
  std::vector<std::string> path;
  for (std::sregex_iterator at(aText.begin(), aText.end(), token), end; at != end; ++at) {
    const std::smatch& match = *at;
    std::string text = match.str();
    if (match[2].matched) {
      if (path.empty())
        aOut.push_back({match[2], match[1], {}});
      path.push_back(match[2]);
    } else if (text == "{") {
      path.push_back("");
    } else if (text == "}") {
      if (!path.empty())
        path.pop_back();
    } else if (text.rfind("ButtonCB", 0) == 0 && !aOut.empty() && path.size() > 1) {
      aOut.back().closers.emplace_back(path.begin() + 1, path.end());
    }
  }
}

// The windows of the project's setup sources, compiled into the setup database.
std::vector<SetupWindow> CompileSetupWindows(std::string& aOutput)
{
  std::vector<SetupWindow> windows;
  DIR* dir = opendir(ZEMTRA_SOURCE_DIR "/setup");
  while (struct dirent* entry = dir != nullptr ? readdir(dir) : nullptr) {
    std::string file = entry->d_name;
    if (file.size() < 3 || file.compare(file.size() - 3, 3, ".td") != 0)
      continue;
    std::string path = ZEMTRA_SOURCE_DIR "/setup/" + file;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(WexSetupMgr->LoadSource(path.c_str())) << file;
    aOutput += testing::internal::GetCapturedStdout();
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    ReadSetupWindows(text.str(), windows);
  }
  if (dir != nullptr)
    closedir(dir);
  return windows;
}

// Whether the description below the tool on that path may be used.
bool MayUse(WexDescrCoreOrkHandle aTool, const std::vector<std::string>& aPath, std::string& aMissing)
{
  WexDescrCoreOrkHandle descr = aTool;
  for (const std::string& name : aPath) {
    OrkHandle item;
    if (!descr->GetLibItemQuiet(name.c_str(), item) || !item->IsOfType("WexDescrCore")) {
      aMissing = name;
      return false;
    }
    descr = item;
  }
  WexHandle noWidget;
  return descr->CheckEditAccess(noWidget);
}

// With access control on, whoever may open a window of the setup data may
// close it again, and answer a dialog: a description with a "gac" key but
// no "egac" grants its buttons to nobody. A window may still show what only
// administrators may change.
TEST_F(WexGroupAccessTest, WhoMayOpenASetupWindowMayCloseIt)
{
  std::vector<SetupWindow> windows = CompileSetupWindows(TheOutput);
  ASSERT_GE(windows.size(), 10u) << TheOutput;
  SetControl(true);
  int opened = 0;
  int closers = 0;
  OrkTransaction transaction(WexGetSetupDatabase());
  for (const SetupWindow& window : windows) {
    OrkHandle item;
    if (!WexSetupMgr->GetToolDescr(window.name.c_str(), item) || !item->IsOfType("WexDescrCore"))
      continue; // a group, a startup or a message text
    WexDescrCoreOrkHandle tool;
    tool = item;
    // The checks trace to the monitor; the verdicts are given afterwards.
    testing::internal::CaptureStdout();
    bool access = tool->CheckAccess();
    std::vector<std::vector<std::string>> checked = window.closers;
    // A dialog answers through its own buttons; a row shown inside another
    // window (a form or row column) is left by that window's buttons.
    bool embedded = window.kind == "XmForm" || window.kind == "XmRowColumn";
    if (window.kind != "TopLevel" && !embedded)
      checked.push_back({});
    std::vector<std::string> refused;
    for (const std::vector<std::string>& path : checked) {
      std::string missing;
      if (access && !MayUse(tool, path, missing))
        refused.push_back(window.name + (path.empty() ? "" : "/" + path.back()) + missing);
    }
    testing::internal::GetCapturedStdout();
    opened += access ? 1 : 0;
    closers += access ? static_cast<int>(checked.size()) : 0;
    EXPECT_THAT(refused, testing::IsEmpty());
  }
  EXPECT_GE(opened, 5) << "the main window and the status dialogs are open to everybody";
  EXPECT_GE(closers, 10) << "the close buttons are found";
  transaction.Commit();
}
} // namespace
