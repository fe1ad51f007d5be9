#include "WexGuiTest.h"

#include "WexDescrCore.h"
#include "WexSettings.h"

#include "OrkUtil.h"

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
} // namespace
