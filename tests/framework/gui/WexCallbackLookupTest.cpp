/*
 * Tests how a callback name is resolved from a widget or controller, and how the GUI uses the
 * callbacks found. The lookup tests build a small widget chain by hand and compare the description
 * of the result, while the later tests compile a tool description and open it on a wrapper, or ask
 * a controller directly. In these a WexTestPublisher placed under the wrapper plays the model: its
 * fields supply the text to show and count the calls. Framework messages go to standard output, so
 * they are captured around the call that prints them.
 */
#include "WexGuiTest.h"

#include "WexCallback.h"
#include "WexCntr.h"
#include "WexTestObjects.h"
#include "WexWidShell.h"
#include "WexWrp.h"

#include <memory>

using testing::HasSubstr;

namespace {
// A tool of three widget levels built by hand: top (exit controller, the
// tool's wrapper with a child wrapper that publishes "WexTestCount"), middle
// (plain controller) and leaf (exit controller).
class WexCallbackLookupTest : public WexGuiTest
{
protected:
  // Only the top widget gets a wrapper, so a lookup from the leaf has to climb two levels before
  // it can find a wrapper callback. The publisher hangs below a child wrapper, so finding it also
  // takes a descent into the wrapper tree.
  void SetUp() override
  {
    WexGuiTest::SetUp();
    WexHandle none;
    Add(TheTop, none, "top", "WexCntrExit");
    Add(TheMiddle, TheTop, "middle", "WexCntr");
    Add(TheLeaf, TheMiddle, "leaf", "WexCntrExit");
    TheWrapper.Create("WexWrp");
    TheTop->SetWrapper(TheWrapper);
    WexWrpWexHandle child;
    child.Create("WexWrp");
    child->SetParent(TheWrapper);
    WexHandle publisher;
    publisher.Create("WexTestPublisher");
    publisher->SetParent(child);
  }

  // Widgets are deleted from the leaf upwards, and before the base class takes down what they were
  // built on.
  void TearDown() override
  {
    TheLeaf.Delete();
    TheMiddle.Delete();
    TheTop.Delete();
    WexGuiTest::TearDown();
  }

  // The widget is named and put under its parent before its view and controller are added. A null
  // parent makes it the top of the chain.
  void Add(WexWidCoreWexHandle& aOut, WexHandle& aParent, const char* aName, const char* aController)
  {
    aOut.Create("WexWidShell");
    aOut->RememberWidget(aName);
    if (!aParent.IsNull())
      aParent->AddChild(aOut);
    aOut->CreateView("WexView");
    aOut->AddController(aController);
  }

  // The description of what a lookup from the widget found, "" for none.
  std::string Lookup(WexWidCoreWexHandle& aWidget, const char* aName)
  {
    testing::internal::CaptureStdout();
    // The caller owns the callback that a lookup returns; a null result means the name was not
    // resolved.
    std::unique_ptr<WexCallback> found(aWidget->LookupCallback(aName));
    TheOutput = testing::internal::GetCapturedStdout();
    OrkDString description;
    return found ? static_cast<const char*>(found->Describe(description)) : "";
  }

  WexWidCoreWexHandle TheTop, TheMiddle, TheLeaf;
  WexWrpWexHandle TheWrapper;
};

// The name is looked up from the widget called "from", and "found" is the full expected
// description, with "" for an unresolved name.
struct LookupCase {
  const char* name;
  const char* from;
  const char* found;
};

// The widget's controllers first, then the wrapper tree, then the parent
// widgets; the top widget ends the search.
const LookupCase LookupCases[] = {
  {"WexExitTool", "leaf", "Callback to WexCntrExit::ExitTool (WexExitTool)."},
  {"WexExitTool", "middle", "Callback to WexCntrExit::ExitTool (WexExitTool)."},
  {"WexUpdateTool", "leaf", "Callback to WexWrp::UpdateAll (WexUpdateTool)."},
  {"WexTestCount", "leaf", "Callback to WexTestPublisher::Count (WexTestCount)."},
  {"WexTestCount", "top", "Callback to WexTestPublisher::Count (WexTestCount)."},
  {"WexNoSuchCallback", "leaf", ""},
};

TEST_F(WexCallbackLookupTest, ControllersThenWrappersThenParentWidgets)
{
  for (const LookupCase& c : LookupCases) {
    // Names other than "leaf" and "middle" select the top widget.
    WexWidCoreWexHandle& from = std::string(c.from) == "leaf" ? TheLeaf
                                : std::string(c.from) == "middle" ? TheMiddle
                                                                  : TheTop;
    EXPECT_EQ(c.found, Lookup(from, c.name)) << c.name << " from " << c.from;
  }
}

TEST_F(WexCallbackLookupTest, AnUnresolvedNameIsReportedAtEveryLevel)
{
  EXPECT_EQ("", Lookup(TheLeaf, "WexNoSuchCallback"));
  // The message is expected once per widget: leaf, middle and top make three. Each search starts
  // one character after the last hit, so the same message is not counted twice.
  size_t reports = 0;
  for (size_t at = TheOutput.find("may not be resolved"); at != std::string::npos;
       at = TheOutput.find("may not be resolved", at + 1))
    reports++;
  EXPECT_EQ(3u, reports) << TheOutput;
}

TEST_F(WexCallbackLookupTest, AWidgetWithoutControllerStopsTheSearch)
{
  // This widget has neither a controller nor a parent, so the lookup ends with the message naming
  // it.
  WexWidCoreWexHandle lonely;
  lonely.Create("WexWidShell");
  lonely->RememberWidget("lonely");
  EXPECT_EQ("", Lookup(lonely, "WexExitTool"));
  EXPECT_THAT(TheOutput, HasSubstr("No controller created for lonely."));
  lonely.Delete();
}
} // namespace

namespace {
// A translation calls its callback through the Xt action with the widget's
// handle; a translation with "$$" twice is refused, the others stay.
TEST_F(WexGuiTest, TranslationsCallTheirCallbacks)
{
  WEX_NEEDS_DISPLAY();
  ASSERT_TRUE(Compile("t.td", "% TopLevel: T { width = 100; height = 60; % XmForm: form {\n"
                              "  % XmLabel: label { labelString = \"Click\";\n"
                              "    TranslationCB = \"<Btn1Down>:$$\", WexTestCount;\n"
                              "    TranslationCB = \"<Btn2Down>:$$ $$\", WexTestCount; } } }\n"))
    << TheOutput;
  WexWrpWexHandle wrapper;
  wrapper.Create("WexWrp");
  WexTestPublisherWexHandle publisher;
  publisher.Create();
  publisher->SetParent(wrapper);
  // The faulty translation is reported while the tool is being opened, so the capture has to
  // surround this call.
  testing::internal::CaptureStdout();
  ASSERT_TRUE(WexToolMgr->OpenToolOnWrp("T", wrapper));
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Syntax error in translation <Btn2Down>:$$ $$"));
  ProcessEvents();
  WexHandle tool, form, label;
  WexToolMgr->GetLastTool(tool);
  WexWidCompositeWexHandle(tool)->FindChild("form", form);
  ASSERT_TRUE(WexWidCompositeWexHandle(form)->FindChild("label", label));
  // Builds a button press by hand, so the test needs no real pointer. The event carries Button1
  // because the Btn1Down translation is the one that was accepted; same_screen is set as in a
  // press on the window's own screen.
  XEvent event = {};
  event.xbutton.type = ButtonPress;
  event.xbutton.display = WexToolMgr->GetDisplay();
  event.xbutton.window = WexWidCoreWexHandle(label)->GetWindow();
  event.xbutton.button = Button1;
  event.xbutton.same_screen = True;
  // Sent without propagation, so the event goes to the label's own window and not to one of its
  // ancestors.
  XSendEvent(WexToolMgr->GetDisplay(), event.xbutton.window, False, ButtonPressMask, &event);
  // The sent event has to be dispatched before the counter is read.
  ProcessEvents();
  // The counter starts at 0 and Count adds one per call, so 1 means the press reached the callback
  // exactly once.
  EXPECT_EQ(1, publisher->TheCalls);
}
} // namespace

namespace {
// The shell's view asks its title callback at every update.
TEST_F(WexGuiTest, TheTitleFollowsItsCallback)
{
  WEX_NEEDS_DISPLAY();
  ASSERT_TRUE(Compile("t.td", "% TopLevel: T { title = \"first\"; TitleUpdateCB = WexTestGetText; }\n")) << TheOutput;
  WexWrpWexHandle wrapper;
  wrapper.Create("WexWrp");
  WexTestPublisherWexHandle publisher;
  publisher.Create();
  publisher->SetParent(wrapper);
  // Set before the tool opens, so that the first update already finds this text in place of the
  // "first" given in the description.
  publisher->TheText = "from the model";
  ASSERT_TRUE(WexToolMgr->OpenToolOnWrp("T", wrapper));
  ProcessEvents();
  WexHandle tool;
  WexToolMgr->GetLastTool(tool);
  char* name = nullptr;
  // Reads the title back from the X server. Xlib allocates the string, hence the XFree below.
  ASSERT_TRUE(XFetchName(WexToolMgr->GetDisplay(), WexWidCoreWexHandle(tool)->GetWindow(), &name));
  EXPECT_STREQ("from the model", name);
  XFree(name);
}
} // namespace

namespace {
// The message is looked for as a part of the captured output, so an empty one matches whatever was
// printed.
struct ExpandCase {
  const char* text;
  const char* expanded;
  bool result;
  const char* message;
};

// "%Name%" is replaced by value string 0 of the callback Name; at most
// eleven replacements; an unresolved name stops the expansion.
TEST_F(WexGuiTest, ControllersExpandCallbackNamesInTexts)
{
  WexWrpWexHandle wrapper;
  wrapper.Create("WexWrp");
  WexTestPublisherWexHandle publisher;
  publisher.Create();
  publisher->SetParent(wrapper);
  publisher->TheText = "v";
  WexCntrWexHandle controller;
  controller.Create("WexCntr");
  controller->SetWrapper(wrapper);
  // Twelve uses of one name, one more than the limit of eleven. The limit counts distinct names
  // rather than places, so this text must not trigger the message.
  std::string twelve;
  for (int i = 0; i < 12; i++)
    twelve += "%WexTestGetText% ";
  // In the third case the unresolved first name ends the work: the later name, which could be
  // resolved, stays as written and the result is false.
  const ExpandCase cases[] = {
    {"no names", "no names", true, ""},
    {"a %WexTestGetText% b %WexTestGetText%", "a v b v", true, ""},
    {"%WexNoSuch% %WexTestGetText%", "%WexNoSuch% %WexTestGetText%", false, "Callback WexNoSuch not resolved."},
  };
  for (const ExpandCase& c : cases) {
    OrkDString text(c.text);
    testing::internal::CaptureStdout();
    EXPECT_EQ(c.result, controller->ExpandCallbacks(text)) << c.text;
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_STREQ(c.expanded, text) << c.text;
    EXPECT_THAT(output, HasSubstr(c.message)) << c.text;
  }
  OrkDString many(twelve.c_str());
  testing::internal::CaptureStdout();
  controller->ExpandCallbacks(many);
  EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::Not(HasSubstr("To many replacements")))
    << "one name in many places is one replacement";
  controller.Delete();
}
} // namespace
