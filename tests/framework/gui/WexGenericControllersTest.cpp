/*
 * Checks how a text is quoted for the shell and what the generic controllers do when a widget
 * names them. OpenWith wraps widget descriptions in a row column called rows and opens the window;
 * Label then reads what a callback answered into a label, and Press runs a button's callback and
 * keeps the printed messages in TheOutput. The clipboard test calls the callbacks by name on its
 * text widget instead. The two sanitizer hooks apply to the whole test program, not just to these
 * tests.
 */
#include "WexXmWindowTest.h"

#include "WexCntrOS.h"
#include "WexIdDefs.h"

#include "OrkDate.h"

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/Text.h>

#include <fstream>
#include <memory>
#include <sstream>

using testing::HasSubstr;

// Motif's paste keeps a buffer of the selection transfer that it never
// frees; the leak checker of the sanitizer build is told so. The libraries
// have no frame pointers, so only the slow unwinding sees the paste.
extern "C" const char* __lsan_default_suppressions()
{
  return "leak:XmTextPaste\n";
}

extern "C" const char* __asan_default_options()
{
  // Slows allocation in the sanitizer build; with the fast unwinding the stack would end before
  // XmTextPaste, and the suppression above would not match.
  return "fast_unwind_on_malloc=0";
}

namespace {
struct QuoteCase {
  const char* text;
  const char* quoted;
};

TEST(WexShellQuote, EveryTextBecomesOneShellWord)
{
  // A single quote cannot stand inside single quotes, so each one closes the word, adds \' and
  // opens it again: it's becomes 'it'\''s'. An empty text still gives '' and so remains an
  // argument.
  const QuoteCase cases[] = {
    {"plain", "'plain'"},
    {"", "''"},
    {"it's", "'it'\\''s'"},
    {"$(touch x); `y` \"z\" %Name%", "'$(touch x); `y` \"z\" %Name%'"},
    {"''", "''\\'''\\'''"},
  };
  for (const QuoteCase& c : cases)
    EXPECT_STREQ(c.quoted, WexShellQuote(c.text)) << c.text;
}

// The generic controllers answer through a label's view or run from a
// button, each named as the widget's controller.
class WexGenericControllersTest : public WexXmWindowTest
{
protected:
  // A label per (controller, callback) and a button per command line.
  void OpenWith(const std::string& aWidgets)
  {
    Open(("% TopLevel: W { width = 300; height = 300; % XmRowColumn: rows {\n" + aWidgets + "} }\n").c_str());
  }

  std::string Label(const char* aName) { return LabelText(Find({"rows", aName})); }

  void Press(const char* aName)
  {
    testing::internal::CaptureStdout();
    XtCallCallbacks(Find({"rows", aName}), XmNactivateCallback, nullptr);
    TheOutput = testing::internal::GetCapturedStdout();
  }

  static std::string Today(const char* aFormat)
  {
    OrkDate now;
    now.SetNow();
    OrkDString text;
    now.Format(text, aFormat);
    return static_cast<const char*>(text);
  }
};

TEST_F(WexGenericControllersTest, DateUserAndVersionAnswerInTheirLabels)
{
  WEX_NEEDS_DISPLAY();
  OpenWith("% XmLabel: day { Controller = WexCntrDate; LabelUpdateCB = WexCurrentDate; }\n"
           "% XmLabel: year { Controller = WexCntrDate; LabelUpdateCB = WexCurrentDate(\"${year}\"); }\n"
           "% XmLabel: none { labelString = \"x\"; Controller = WexCntrDate; LabelUpdateCB = WexCurrentDate(\"\"); }\n"
           "% XmLabel: ork { Controller = WexCntrVersion; LabelUpdateCB = WexOrkVersionId; }\n"
           "% XmLabel: wex { Controller = WexCntrVersion; LabelUpdateCB = WexVersionId; }\n"
           "% XmLabel: user { Controller = WexCntrUserName; LabelUpdateCB = WexUserName; }\n");
  EXPECT_EQ(Today("${year}${month}${date}"), Label("day"));
  EXPECT_EQ(Today("${year}"), Label("year"));
  // Today uses the same formatter, so only the length pins the year to two digits.
  EXPECT_EQ(2u, Label("year").size());
  EXPECT_EQ("x", Label("none")) << "an empty format answers an empty text, as the first answer";
  EXPECT_EQ("ORK version 2.22", Label("ork"));
  EXPECT_EQ("WEX version 2.36", Label("wex"));
  EXPECT_FALSE(Label("user").empty());
}

// What a callback answers is quoted for the shell: a stored text with
// quotes and a command in it arrives as one argument and runs nothing.
TEST_F(WexGenericControllersTest, OSCommandsQuoteWhatTheySubstitute)
{
  WEX_NEEDS_DISPLAY();
  std::string out = (TheDir / "out.txt").string(), pwned = (TheDir / "pwned").string();
  // printf repeats its format for each argument, so the bar shows the count: one word gives one
  // bar, a text split in two would give two.
  OpenWith("% XmPushButton: run { Controller = WexCntrOS;\n"
           "  ButtonCB = WexExecuteOSCmd(\"printf '%s|' %WexTestGetText% > " + out + "\"); }\n"
           "% XmPushButton: fail { Controller = WexCntrOS; ButtonCB = WexExecuteOSCmd(\"exit 3\", \"NotifyStatus\"); }\n"
           "% XmPushButton: odd { Controller = WexCntrOS; ButtonCB = WexExecuteOSCmd(\"exit 3\", \"Loud\"); }\n"
           "% XmPushButton: fine { Controller = WexCntrOS; ButtonCB = WexExecuteOSCmd(\"true\", \"Loud\"); }\n"
           "% XmPushButton: empty { Controller = WexCntrOS; ButtonCB = WexExecuteOSCmd; }\n");
  // Holds unpaired quotes and two commands, one after a semicolon and one in $(...); either would
  // create the pwned file if the shell ran it.
  ThePublisher->TheText = ("it's'; touch " + pwned + "; echo '$(touch " + pwned + ")").c_str();
  Press("run");
  // Read right after Press, so the command has to be finished when the callback returns.
  std::ifstream written(out);
  std::stringstream text;
  text << written.rdbuf();
  EXPECT_EQ(std::string(ThePublisher->TheText) + "|", text.str());
  EXPECT_FALSE(std::ifstream(pwned).good());
  // 768 is the wait status as the system returns it, with the exit code in the second byte: 3 *
  // 256.
  const struct {
    const char* button;
    const char* message;
  } cases[] = {{"fail", "OS command exit status 768"},
               {"odd", "Illegal parameter for WexExecuteOSCmd: Loud"},
               {"empty", "Empty command in WexExecuteOSCmd."}};
  for (const auto& c : cases) {
    Press(c.button);
    EXPECT_THAT(TheOutput, HasSubstr(c.message)) << c.button;
  }
  // The same illegal parameter as for odd, but the command succeeds: the second argument is
  // complained about only after a failure.
  Press("fine");
  EXPECT_THAT(TheOutput, testing::Not(HasSubstr("WexExecuteOSCmd")));
}

// A popup menu asked for from a button (no event) is built but not shown;
// asking again replaces it.
TEST_F(WexGenericControllersTest, APopupMenuIsBuiltOnceAtATime)
{
  WEX_NEEDS_DISPLAY();
  ASSERT_TRUE(Compile("m.td", "% XmPopupMenu: Menu { % XmPushButton: entry { labelString = \"Entry\"; } }\n"))
    << TheOutput;
  OpenWith("% XmPushButton: open { Controller = WexCntrPopup; ButtonCB = WexActivatePopup(\"Menu\"); }\n"
           "% XmPushButton: nameless { Controller = WexCntrPopup; ButtonCB = WexActivatePopup; }\n"
           "% XmPushButton: tool { Controller = WexCntrToolLauncher; ButtonCB = WexOpenToolOnWrp(\"WexWrp\"); }\n");
  Widget button = Find({"rows", "open"});
  for (int i = 0; i < 2; i++) {
    Press("open");
    ProcessEvents();
    int menus = 0;
    // Counts the popup shells hanging on the button. Motif names the shell of a popup menu popup_
    // plus the menu's name; a second one would mean that the earlier menu was left behind.
    for (Cardinal p = 0; p < button->core.num_popups; p++)
      if (std::string(XtName(button->core.popup_list[p])) == "popup_Menu")
        menus++;
    EXPECT_EQ(1, menus) << "after " << i + 1 << " requests";
    Widget menu = XtNameToWidget(button, "popup_Menu.Menu");
    ASSERT_NE(nullptr, menu);
    EXPECT_FALSE(XtIsManaged(menu));
  }
  Press("nameless");
  EXPECT_THAT(TheOutput, HasSubstr("WexCntrPopup::ActivatePopup no popup name given..."));
  Press("tool");
  EXPECT_THAT(TheOutput, HasSubstr("WexToolLauncher: No tool name given..."));
}

// The edit commands act on the text of their own view.
TEST_F(WexGenericControllersTest, TextCommandsCopyAndPasteThroughTheClipboard)
{
  WEX_NEEDS_DISPLAY();
  OpenWith("% XmText: text { Controller = WexCntrXmText; width = 200; }\n");
  Widget text = Find({"rows", "text"});
  XmTextSetString(text, const_cast<char*>("hello"));
  ProcessEvents();
  // A selection needs a server time, taken here from the last event handled; the range 0 to 5
  // excludes its end and covers all of hello.
  XmTextSetSelection(text, 0, 5, XtLastTimestampProcessed(WexToolMgr->GetDisplay()));
  WexHandle widget;
  WexWidCompositeWexHandle(TheTool)->FindChild("rows", widget);
  WexWidCompositeWexHandle(widget)->FindChild("text", widget);
  auto call = [&](const char* aName) {
    // The callback found belongs to the caller, who must delete it.
    std::unique_ptr<WexCallback> callback(WexWidCoreWexHandle(widget)->LookupCallback(aName));
    WexCBArgs args;
    callback->Call(args);
    bool answer = false;
    return args.GetBoolValue(answer);
  };
  call("WexTextCopy");
  ProcessEvents();
  EXPECT_TRUE(call("WexTextHasSelection"));
  // The first hello is still there afterwards, so this removes no text; with the insertion at its
  // end the paste makes it hellohello.
  call("WexTextClear");
  XmTextSetInsertionPosition(text, 5);
  call("WexTextPaste");
  ProcessEvents();
  char* shown = XmTextGetString(text);
  EXPECT_STREQ("hellohello", shown);
  XtFree(shown);
}
} // namespace
