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
    WexTransaction transaction(WexGetSetupDatabase());
    WexSettingsOrkHandle settings;
    WexSettings::GetSettings(settings);
    settings->ActivateGAC(aOn);
  }

  // Compiles a tool with the keys and a child without keys; the access of
  // both and the edit access of the tool.
  void Check(const std::string& aKeys, bool& aAccess, bool& aChild, bool& aEdit)
  {
    ASSERT_TRUE(Compile("t.td", "% TopLevel: T { " + aKeys + " % XmMenuShell: child { x = 1; } }\n"))
      << TheOutput;
    WexTransaction transaction(WexGetSetupDatabase());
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

// The names of the top-level descriptions (those that begin a line) in the
// project's setup sources, with the sources compiled into the setup database.
std::vector<std::string> CompileSetupTools(std::string& aOutput)
{
  std::vector<std::string> names;
  DIR* dir = opendir(ZEMTRA_SOURCE_DIR "/setup");
  std::regex top("^%\\s*\\w+:\\s*(\\w+)");
  while (struct dirent* entry = dir != nullptr ? readdir(dir) : nullptr) {
    std::string file = entry->d_name;
    if (file.size() < 3 || file.compare(file.size() - 3, 3, ".td") != 0)
      continue;
    std::string path = ZEMTRA_SOURCE_DIR "/setup/" + file;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(WexSetupMgr->LoadSource(path.c_str())) << file;
    aOutput += testing::internal::GetCapturedStdout();
    std::ifstream in(path);
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
      if (std::regex_search(line, match, top))
        names.push_back(match[1]);
  }
  if (dir != nullptr)
    closedir(dir);
  return names;
}

// With access control on, whoever may open a window of the setup data may
// also use it: a description with only a "gac" key would grant its buttons
// to nobody.
TEST_F(WexGroupAccessTest, WhoMayOpenASetupWindowMayUseIt)
{
  std::vector<std::string> names = CompileSetupTools(TheOutput);
  ASSERT_GE(names.size(), 10u) << TheOutput;
  SetControl(true);
  int opened = 0;
  WexTransaction transaction(WexGetSetupDatabase());
  for (const std::string& name : names) {
    OrkHandle item;
    if (!WexSetupMgr->GetToolDescr(name.c_str(), item) || !item->IsOfType("WexDescrCore"))
      continue; // a group, a startup or a message text
    WexDescrCoreOrkHandle tool;
    tool = item;
    WexHandle noWidget;
    testing::internal::CaptureStdout();
    bool access = tool->CheckAccess();
    bool edit = tool->CheckEditAccess(noWidget);
    testing::internal::GetCapturedStdout();
    opened += access ? 1 : 0;
    EXPECT_TRUE(!access || edit) << name;
  }
  EXPECT_GE(opened, 5) << "the main window and the status dialogs are open to everybody";
}
} // namespace
