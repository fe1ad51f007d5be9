/*
 * Compiles descriptions from short source texts and checks what is reported, what the setup
 * database then holds and what a window built from it gets. Compile takes a file name and a text
 * and leaves the messages in TheOutput; GetTool then looks an item up by name. A test that reads
 * the contents of a description compiles first, opens an OrkTransaction, uses its handles inside
 * it and commits at the end. The controller test also opens the tool, so it needs a display.
 */
#include "WexGuiTest.h"

#include "WexDescrCore.h"
#include "WexDescrShell.h"
#include "WexDescrStartup.h"
#include "WexDescrToolMatch.h"
#include "WexWidCore.h"
#include "WexWidgetResources.h"

#include <vector>

using testing::HasSubstr;

namespace {
class WexDescrSourceTest : public WexGuiTest
{
protected:
  // Also serves to show absence: false means that nothing is filed under the name, which the error
  // rows and the tool match rely on.
  bool GetTool(const char* aName, OrkHandle& aOut)
  {
    return WexSetupMgr->GetToolDescr(aName, aOut);
  }
};

struct SourceError {
  const char* text;
  const char* message;
  int line;
};

// Each source fails with the message at the line (0: no line report).
const SourceError SourceErrors[] = {
  {"% TopLevel: T {\n  width = -3;\n}\n", "Error in ", 2},
  {"% TopLevel: T {\n  iconic = yes;\n}\n", "Value true or false expected.", 2},
  {"% TopLevel: T {\n  noSuchKey = 1;\n}\n", "Load description for: T(TopLevel) failed...", 2},
  {"% Nothing: T {\n}\n", "Cannot create object of type Nothing.", 1},
  {"% TopLevel: T {\n  TranslationCB = \"<Btn1Down>:$$\" Cb;\n}\n", "Syntax for translation def.", 2},
  {"% TopLevel: T {\n  leftAttachment = XmATTACH_NOWHERE;\n}\n", "Illegal attach type.", 2},
  {"% TopLevel: T {\n  gac = 3;\n}\n", "Check syntax.", 2},
  {"% Startup: S {\n  Startup = WexOpenTool(\"a\", \"b\");\n}\n", "WexOpenTool: One arguments expected.", 2},
  {"% Startup: S {\n  Startup = WexOpenToolOnWrp(\"a\");\n}\n", "WexOpenToolOnWrp: Two arguments expected.", 2},
  {"% Startup: S {\n  Startup = WexOpen(\"a\");\n}\n", "Unknown key.", 2},
  {"% TopLevel: T {\n  WMCloseCB = Cb();\n}\n", "Error in ", 2},
  {"% TopLevel: T {\n  title = \"x\";\n", "Unexpected end of file.", 0},
};

TEST_F(WexDescrSourceTest, ErrorsNameTheFileAndLine)
{
  for (const SourceError& c : SourceErrors) {
    EXPECT_FALSE(Compile("e.td", c.text)) << c.text;
    EXPECT_THAT(TheOutput, HasSubstr(c.message)) << c.text;
    if (c.line > 0) {
      EXPECT_THAT(TheOutput, HasSubstr("e.td line " + std::to_string(c.line) + ".")) << c.text;
    }
    OrkHandle tool;
    EXPECT_FALSE(GetTool("T", tool)) << c.text;
  }
}

// In the second source the title stands before the faulty width and is sound by itself; the title
// found afterwards must still be that of the first.
TEST_F(WexDescrSourceTest, ADescriptionWithAnErrorNeverReplacesAGoodOne)
{
  ASSERT_TRUE(Compile("good.td", "% TopLevel: T { title = \"good\"; }\n")) << TheOutput;
  EXPECT_FALSE(Compile("bad.td", "% TopLevel: T { title = \"bad\"; width = x; }\n"));
  OrkTransaction transaction(WexGetSetupDatabase());
  WexDescrShellOrkHandle tool;
  ASSERT_TRUE(GetTool("T", tool));
  WexWidgetResources resources;
  tool->FillResources(resources);
  // Stays false when no title resource is passed, so a lost title fails the test just as a wrong
  // one does.
  bool good = false;
  for (Cardinal i = 0; i < resources.Count(); i++)
    if (WexStrEqual(resources.Args()[i].name, XmNtitle))
      good = WexStrEqual(reinterpret_cast<const char*>(resources.Args()[i].value), "good");
  EXPECT_TRUE(good);
  transaction.Commit();
}

TEST_F(WexDescrSourceTest, CommentsKeysAndNestedItemsMayInterleave)
{
  // Keys stand before and after the nested item, TRUE is in capitals, and a key may come twice.
  // The comma in TranslationCB is what separates this from the failing row without one, and the
  // callback after it may be left out.
  ASSERT_TRUE(Compile("ok.td", "// only a comment\n"
                                "% TopLevel: T { // the window\n"
                                "  WMCloseCB = Close(\"now\");\n"
                                "  % XmMenuShell: menu { x = 5; }\n"
                                "  x = 10; iconic = TRUE;\n"
                                "  TranslationCB = \"<Key>q:$$\", Quit;\n"
                                "  TranslationCB = \"<Key>r:$$\";\n"
                                "  Controller = WexCntrExit; Controller = WexCntr;\n"
                                "  gac = *; egac = !guests;\n"
                                "}\n"
                                "% ToolMatch: M { ToolName = T; ModelType = WexModel; WrpType = WexWrp; }\n"
                                "% Startup: S { Startup = WexOpenTool(\"T\"); Startup = WexOpenToolOnWrp(\"WexWrp\", \"T\"); }\n"))
    << TheOutput;
  OrkTransaction transaction(WexGetSetupDatabase());
  WexDescrTopLevelOrkHandle tool;
  ASSERT_TRUE(GetTool("T", tool));
  EXPECT_TRUE(tool->HasLibItem("menu")) << "the nested item is a named child";
  EXPECT_TRUE(tool->GAC().HasGacKey());
  EXPECT_TRUE(tool->GAC().HasEgacKey());
  OrkHandle startup;
  EXPECT_TRUE(GetTool("S", startup));
  WexModelOrkHandle matches;
  WexSetupMgr->GetMatchingLib(matches);
  EXPECT_TRUE(matches->HasLibItem("M")) << "tool matches are filed apart";
  // The handle is used again as a mere out parameter; a tool match must not turn up among the
  // tools.
  EXPECT_FALSE(GetTool("M", startup));
  transaction.Commit();
}
} // namespace

namespace {
struct ControllerCase {
  const char* keys;
  std::vector<std::string> controllers;
};

// Without "Controller" keys a widget gets one controller of the default
// class; with keys, one per key in source order; an unknown class falls back.
TEST_F(WexDescrSourceTest, ControllersFollowTheKeysOrTheDefault)
{
  if (!OpenDisplay())
    GTEST_SKIP() << "needs an X display";
  const ControllerCase cases[] = {
    {"", {"WexCntr"}},
    {"Controller = WexCntrExit;", {"WexCntrExit"}},
    {"Controller = WexCntrExit; Controller = WexCntr; Controller = NoSuchCntr;", {"WexCntrExit", "WexCntr", "WexCntr"}},
  };
  for (const ControllerCase& c : cases) {
    ASSERT_TRUE(Compile("c.td", std::string("% TopLevel: C { ") + c.keys + " }\n")) << TheOutput;
    // Opening is what reports an unknown controller class, so the capture starts after Compile and
    // surrounds only that call.
    testing::internal::CaptureStdout();
    ASSERT_TRUE(WexToolMgr->OpenNamedTool("C"));
    std::string output = testing::internal::GetCapturedStdout();
    WexHandle tool;
    // Windows of earlier rounds stay open, so the tool of this round is found as the last one.
    WexToolMgr->GetLastTool(tool);
    WexWidCoreWexHandle widget = tool;
    std::vector<std::string> classes;
    for (int i = 0; i < widget->NumberOfControllers(); i++) {
      WexHandle controller;
      widget->GetController(i, controller);
      classes.push_back(controller->ClassName());
    }
    EXPECT_EQ(c.controllers, classes) << c.keys;
    if (std::string(c.keys).find("NoSuchCntr") != std::string::npos) {
      EXPECT_THAT(output, HasSubstr("Controller 'NoSuchCntr' for widget C(WexObject) not found."));
    }
  }
}

// In Sized, x = 0 and minWidth = 0 yield no resource, while width = 30 and maxHeight = 300 do.
// iconic and borderWidth are passed for both tools though neither source names them.
TEST_F(WexDescrSourceTest, BorderWidthIsAlwaysPassedAndBackgroundOnlyWhenNamed)
{
  ASSERT_TRUE(Compile("r.td", "% TopLevel: Plain { }\n% TopLevel: Sized { x = 0; width = 30; minWidth = 0; maxHeight = 300; }\n"))
    << TheOutput;
  OrkTransaction transaction(WexGetSetupDatabase());
  struct ResourceCase {
    const char* tool;
    std::vector<std::string> names;
  } cases[] = {
    {"Plain", {"iconic", "borderWidth"}},
    {"Sized", {"iconic", "width", "borderWidth", "maxHeight"}},
  };
  for (const ResourceCase& c : cases) {
    WexDescrCoreOrkHandle tool;
    ASSERT_TRUE(GetTool(c.tool, tool));
    WexWidgetResources resources;
    tool->FillResources(resources);
    std::vector<std::string> names;
    for (Cardinal i = 0; i < resources.Count(); i++)
      names.push_back(resources.Args()[i].name);
    EXPECT_EQ(c.names, names) << c.tool;
  }
  transaction.Commit();
}
} // namespace
