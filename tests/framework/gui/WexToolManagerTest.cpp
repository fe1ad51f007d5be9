#include "WexGuiTest.h"

#include "WexActMakeSource.h"
#include "WexIdDefs.h"
#include "WexMgrAction.h"
#include "WexModel.h"
#include "WexProvider.h"
#include "WexSignals.h"
#include "WexWidShell.h"
#include "WexWrp.h"

#include <X11/Xutil.h>

#include <csignal>

using testing::HasSubstr;

namespace {
// A wrapper that counts the change notices it hears and may act on one.
class WexCountingWrp : public WexWrp
{
public:
  WEX_TYPE_NAMES(WexCountingWrp, WexWrp)
  void NotifyChanged(const WexId& aAspect) override
  {
    TheNotices.push_back(aAspect.GetName());
    if (TheOnNotice)
      TheOnNotice();
  }
  std::vector<std::string> TheNotices;
  std::function<void()> TheOnNotice;
};

WEX_DECLARE_HANDLE(WexCountingWrp, WexWrpWexHandle);

class WexToolManagerTest : public WexGuiTest
{
public:
  void NewModel(WexModelOrkHandle& aOut)
  {
    OrkTransaction transaction(WexGetSetupDatabase());
    aOut.NewObject("WexModel", WexSetupDB);
    transaction.Commit();
  }

  WexCountingWrpWexHandle NewWrapper()
  {
    WexCountingWrpWexHandle wrapper;
    wrapper.SetObject(new WexCountingWrp);
    return wrapper;
  }

  void QueueNotice(const WexId& aAspect, OrkHandle& aModel) { WexToolMgr->QueueModelNotification(aAspect, aModel); }

  void QueueIdle()
  {
    WexMgrActionIdleWexHandle idle;
    idle.Create();
    WexToolMgr->AddDelayedAction(idle);
  }
};

TEST_F(WexToolManagerTest, MainToolOpensAsARealTopLevelWindow)
{
  WEX_NEEDS_DISPLAY();
  ASSERT_TRUE(Compile("t.td", "% TopLevel: MainTool { title = \"Test tool\"; width = 300; height = 200;\n"
                              "  minWidth = 100; Controller = WexCntrExit; WMCloseCB = WexExitTool; }\n"))
    << TheOutput;
  ASSERT_TRUE(WexToolMgr->OpenNamedTool("MainTool"));
  EXPECT_EQ(1, WexToolMgr->NumberOfActiveTools());
  ProcessEvents();
  WexWidTopLevelWexHandle tool;
  WexHandle last;
  WexToolMgr->GetLastTool(last);
  tool = last;
  char* name = nullptr;
  ASSERT_TRUE(XFetchName(WexToolMgr->GetDisplay(), tool->GetWindow(), &name));
  EXPECT_STREQ("Test tool", name);
  XFree(name);
  XWindowAttributes attributes;
  XGetWindowAttributes(WexToolMgr->GetDisplay(), tool->GetWindow(), &attributes);
  EXPECT_EQ(300, attributes.width);
  EXPECT_EQ(200, attributes.height);
  EXPECT_EQ(IsViewable, attributes.map_state);
  int queued = WexToolMgr->NumberOfDelayedActions();
  tool->WMClose();
  EXPECT_EQ(queued + 1, WexToolMgr->NumberOfDelayedActions()) << "the close is queued";
  testing::internal::CaptureStdout();
  while (!WexToolMgr->IsExiting() && WexToolMgr->NumberOfDelayedActions() > 0)
    WexToolMgr->RunDelayedAction();
  EXPECT_THAT(testing::internal::GetCapturedStdout(), testing::Not(HasSubstr("WARNING"))) << "the normal end";
  EXPECT_TRUE(WexToolMgr->IsExiting());
}

TEST_F(WexToolManagerTest, AToolWithoutDescriptionOrAccessDoesNotOpen)
{
  WEX_NEEDS_DISPLAY();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(WexToolMgr->OpenNamedTool("NoSuchTool"));
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Descriptor WexDlgError not found..."));
  ASSERT_TRUE(Compile("t.td", "% Transient: Popup { }\n"));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(WexToolMgr->OpenNamedTool("Popup"));
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_THAT(output, HasSubstr("Transient shells should be created as popup."));
  EXPECT_EQ(0, WexToolMgr->NumberOfActiveTools());
}

struct QueueCase {
  const char* name;
  std::function<void(WexToolManagerTest&, OrkHandle&, OrkHandle&)> queue;
  int queued;
};

TEST_F(WexToolManagerTest, DelayedActionQueueRules)
{
  WEX_NEEDS_DISPLAY();
  WexModelOrkHandle first, second;
  NewModel(first);
  NewModel(second);
  const QueueCase cases[] = {
    {"same aspect and model twice", [](auto& t, auto& a, auto&) {
       t.QueueNotice(WexIdAspectLibList, a);
       t.QueueNotice(WexIdAspectLibList, a);
     }, 1},
    {"two aspects of one model", [](auto& t, auto& a, auto&) {
       t.QueueNotice(WexIdAspectLibList, a);
       t.QueueNotice(WexIdAspectTextFile, a);
     }, 2},
    {"one aspect of two models", [](auto& t, auto& a, auto& b) {
       t.QueueNotice(WexIdAspectLibList, a);
       t.QueueNotice(WexIdAspectLibList, b);
     }, 2},
    {"two idle actions", [](auto& t, auto&, auto&) {
       t.QueueIdle();
       t.QueueIdle();
     }, 1},
    {"an equal notice after the first ran", [](auto& t, auto& a, auto&) {
       t.QueueNotice(WexIdAspectLibList, a);
       t.QueueNotice(WexIdAspectTextFile, a);
       WexToolMgr->RunDelayedAction();
       t.QueueNotice(WexIdAspectLibList, a);
     }, 3},
    {"an idle action after one ran", [](auto& t, auto& a, auto&) {
       t.QueueIdle();
       t.QueueNotice(WexIdAspectLibList, a);
       WexToolMgr->RunDelayedAction();
       t.QueueIdle();
     }, 2},
  };
  for (const QueueCase& c : cases) {
    c.queue(*this, first, second);
    EXPECT_EQ(c.queued, WexToolMgr->NumberOfDelayedActions()) << c.name;
    for (int i = 0; i < 10 && WexToolMgr->NumberOfDelayedActions() > 0; i++)
      WexToolMgr->RunDelayedAction();
    EXPECT_EQ(0, WexToolMgr->NumberOfDelayedActions()) << c.name << ": the queue empties";
  }
}

TEST_F(WexToolManagerTest, ActionsAreDroppedWithoutContextOrWhileExiting)
{
  WexToolManager withoutDisplay;
  WexMgrActionIdleWexHandle idle;
  idle.Create();
  withoutDisplay.AddDelayedAction(idle);
  EXPECT_EQ(0, withoutDisplay.NumberOfDelayedActions());
  WEX_NEEDS_DISPLAY();
  WexToolMgr->ExitProgram();
  QueueIdle();
  EXPECT_EQ(0, WexToolMgr->NumberOfDelayedActions());
}

TEST_F(WexToolManagerTest, RegistrationsAreHeldOnceAndNoticesReachEachWrapper)
{
  WEX_NEEDS_DISPLAY();
  WexModelOrkHandle model, other;
  NewModel(model);
  NewModel(other);
  WexCountingWrpWexHandle a = NewWrapper(), b = NewWrapper(), late = NewWrapper();
  WexToolMgr->AddMdlWrpDependency(a, model);
  WexToolMgr->AddMdlWrpDependency(a, model);
  WexToolMgr->AddMdlWrpDependency(b, model);
  WexToolMgr->AddMdlWrpDependency(b, other);
  EXPECT_EQ(0, WexToolMgr->FindMdlWrpDependency(a, model));
  EXPECT_FALSE(WexToolMgr->RemoveMdlWrpDependency(a, other));
  // A wrapper that changes the registrations while it is told: every wrapper
  // registered when the notice started hears it once; the new one does not.
  a->TheOnNotice = [&]() {
    WexToolMgr->RemoveMdlWrpDependency(a, model);
    WexToolMgr->AddMdlWrpDependency(late, model);
  };
  {
    OrkTransaction transaction(WexGetSetupDatabase());
    WexToolMgr->NotifyModel(WexIdAspectLibList, model);
    transaction.Commit();
  }
  EXPECT_EQ(1u, a->TheNotices.size());
  EXPECT_EQ(1u, b->TheNotices.size());
  EXPECT_EQ(0u, late->TheNotices.size());
  WexToolMgr->RemoveWrpDependencies(b);
  EXPECT_EQ(-1, WexToolMgr->FindMdlWrpDependency(b, other));
  a->TheOnNotice = nullptr;
  a.Delete();
  b.Delete();
  late.Delete();
}
// The handlers only note the signal; the loop queues the exit. The first
// twelve interrupts are handled, then the default action is back.
TEST_F(WexToolManagerTest, InterruptsAreNotedAndTheThirteenthTakesTheDefault)
{
  WEX_NEEDS_DISPLAY();
  WexInitSignalHandlers();
  struct sigaction action;
  for (int i = WexInterruptCount(); i < 11; i++)
    WexInterruptHandler(SIGINT);
  sigaction(SIGINT, nullptr, &action);
  EXPECT_EQ(WexInterruptHandler, action.sa_handler) << "eleven handled, the twelfth is still ours";
  for (int signal : {SIGHUP, SIGQUIT, SIGTERM}) {
    sigaction(signal, nullptr, &action);
    EXPECT_EQ(WexInterruptHandler, action.sa_handler) << "a termination ends the program as an interrupt does";
  }
  WexInterruptHandler(SIGINT);
  for (int signal : {SIGQUIT, SIGTERM}) {
    sigaction(signal, nullptr, &action);
    EXPECT_EQ(SIG_DFL, action.sa_handler);
  }
  EXPECT_FALSE(WexToolMgr->IsExiting()) << "nothing happens inside the handler";
  ProcessEvents();
  while (!WexToolMgr->IsExiting() && WexToolMgr->NumberOfDelayedActions() > 0)
    WexToolMgr->RunDelayedAction();
  EXPECT_TRUE(WexToolMgr->IsExiting());
}
struct MatchCase {
  const char* modelType;
  int opened;
};

// Only tool matches that name the model's own class open a tool; a match
// through a base class alone is not enough.
TEST_F(WexToolManagerTest, ToolMatchesOpenToolsForTheExactClassOnly)
{
  WEX_NEEDS_DISPLAY();
  ASSERT_TRUE(Compile("m.td", "% TopLevel: ModelTool { title = \"Model\"; }\n"
                              "% ToolMatch: ForModels { ToolName = ModelTool; ModelType = WexModel; WrpType = WexWrp; }\n"))
    << TheOutput;
  const MatchCase cases[] = {{"WexModel", 1}, {"WexSettings", 0}, {"WexMdlText", 0}};
  for (const MatchCase& c : cases) {
    OrkHandle model;
    {
      OrkTransaction transaction(WexGetSetupDatabase());
      model.NewObject(c.modelType, WexSetupDB);
      transaction.Commit();
    }
    int before = WexToolMgr->NumberOfActiveTools();
    WexHandle none;
    testing::internal::CaptureStdout();
    WexToolMgr->OpenToolOn(model, none);
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(c.opened, WexToolMgr->NumberOfActiveTools() - before) << c.modelType;
    if (c.opened == 0) {
      EXPECT_THAT(output, HasSubstr("No tool can show a model of type")) << c.modelType;
    }
  }
}

TEST_F(WexToolManagerTest, TheMakeFunctionQueuesChangedSourcesOrAllWhenForced)
{
  WEX_NEEDS_DISPLAY();
  std::string first = WriteFile("a.msg", "WexIdErrInternalError = \"a\";\n");
  std::string second = WriteFile("b.msg", "WexIdErrUserError = \"b\";\n");
  ASSERT_TRUE(WexSetupMgr->AddMakeFile(first.c_str()));
  ASSERT_TRUE(WexSetupMgr->AddMakeFile(second.c_str()));
  ASSERT_TRUE(Compile("a.msg", "WexIdErrInternalError = \"a\";\n"));
  WexModelOrkHandle sources;
  WexSetupMgr->GetSourceFileLib(sources);
  OrkTransaction transaction(WexGetSetupDatabase());
  WexActMakeSource changed;
  sources->ForEachLibItem(changed);
  EXPECT_EQ(1, changed.GetCount()) << "only the source never compiled";
  WexActMakeSource forced;
  forced.SetForced();
  sources->ForEachLibItem(forced);
  EXPECT_EQ(2, forced.GetCount());
  transaction.Commit();
}
} // namespace

namespace {
// Owner at, owner size, dialog size on a screen of 1000: the dialog's place,
// from the owner's start where the middle would begin before the screen.
TEST(WexDialogPosition, OverTheMiddleOfItsWindowAndWholeOnTheScreen)
{
  struct {
    int owner, ownerSize, size, expected;
  } cases[] = {{100, 400, 200, 200}, {100, 200, 400, 0}, {0, 100, 300, 0}, {800, 400, 300, 700},
               {0, 1000, 1200, 0},  {60, 90, 420, 60},  {700, 90, 420, 535}};
  for (const auto& c : cases)
    EXPECT_EQ(c.expected, WexDialogPosition(c.owner, c.ownerSize, c.size, 1000)) << c.owner << " " << c.size;
}

// A startup opens its tools in order; one that is missing makes the answer
// false but the others still open, and the next run answers anew.
TEST_F(WexToolManagerTest, AStartupOpensEachToolAndReportsAMissingOne)
{
  WEX_NEEDS_DISPLAY();
  ASSERT_TRUE(Compile("s.td", "% TopLevel: One { title = \"One\"; }\n% TopLevel: Three { title = \"Three\"; }\n"
                              "% Startup: Start { Startup = WexOpenTool(\"One\"); Startup = WexOpenTool(\"Two\");\n"
                              "  Startup = WexOpenToolOnWrp(\"NoSuchWrapper\", \"One\"); Startup = WexOpenTool(\"Three\"); }\n"
                              "% Startup: Good { Startup = WexOpenToolOnWrp(\"WexWrp\", \"One\"); }\n"))
    << TheOutput;
  testing::internal::CaptureStdout();
  EXPECT_FALSE(WexToolMgr->OpenNamedTool("Start"));
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_EQ(2, WexToolMgr->NumberOfActiveTools());
  EXPECT_THAT(output, HasSubstr("Cannot create object of type NoSuchWrapper."));
  EXPECT_TRUE(WexToolMgr->OpenNamedTool("Good"));
  EXPECT_EQ(3, WexToolMgr->NumberOfActiveTools());
}

TEST_F(WexToolManagerTest, ADialogShellOpensAsAPopupUnderATool)
{
  WEX_NEEDS_DISPLAY();
  ASSERT_TRUE(Compile("d.td", "% TopLevel: Main { width = 200; height = 100; }\n"
                              "% XmDialogShell: Dialog { title = \"Dialog\"; % XmForm: form { width = 120; height = 40; } }\n"))
    << TheOutput;
  ASSERT_TRUE(WexToolMgr->OpenNamedTool("Main"));
  WexHandle main, wrapper, popup;
  WexToolMgr->GetLastTool(main);
  wrapper.Create("WexWrp");
  ASSERT_TRUE(WexToolMgr->OpenPopupWidget("Dialog", wrapper, main, popup));
  EXPECT_TRUE(popup->IsOfType("WexWidXmDialogShell"));
  EXPECT_TRUE(WexWidCoreWexHandle(popup)->IsPopup());
  EXPECT_EQ(2, WexToolMgr->NumberOfActiveTools());
  testing::internal::CaptureStdout();
  WexHandle none, out;
  WexHandle plain;
  plain.Create("WexWrp");
  EXPECT_FALSE(WexToolMgr->OpenTool("Dialog", plain, none, out));
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("XmDialogShell shells should only be created as popup."));
  WexToolMgr->DestroyTool(popup);
  WexToolMgr->DestroyTool(popup);
  EXPECT_EQ(1, WexToolMgr->NumberOfActiveTools()) << "closing twice does nothing the second time";
}
} // namespace

namespace {
// A status dialog that cannot open reports its own failure only in the log,
// never through another status dialog.
TEST_F(WexToolManagerTest, AStatusDialogThatCannotOpenIsLoggedOnce)
{
  WEX_NEEDS_DISPLAY();
  ASSERT_TRUE(Compile("e.td", "% TopLevel: Main { width = 100; height = 50; }\n"
                              "% TopLevel: WexDlgError { title = \"not a popup\"; }\n"))
    << TheOutput;
  ASSERT_TRUE(WexToolMgr->OpenNamedTool("Main"));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(WexToolMgr->OpenNamedTool("NoSuchTool"));
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_THAT(output, HasSubstr("Create popup for WexDlgError not implemented."));
  EXPECT_THAT(output, HasSubstr("***ERROR: Cannot open the popup WexDlgError."));
  EXPECT_THAT(output, HasSubstr("***ERROR: There is no description of the tool NoSuchTool."));
}
} // namespace

namespace {
// A wrapper's idle action refreshes it at every idle run and goes with it.
TEST_F(WexToolManagerTest, IdleActionsRunUntilTheirWrapperGoes)
{
  WEX_NEEDS_DISPLAY();
  WexCountingWrpWexHandle wrapper = NewWrapper();
  wrapper->AddIdleAction(WexIdAspectLibList);
  WexToolMgr->RunIdleActions();
  WexToolMgr->RunIdleActions();
  EXPECT_EQ(2u, wrapper->TheNotices.size());
  EXPECT_EQ(1, WexToolMgr->NumberOfIdleActions());
  wrapper.Delete();
  DeletePendingObjects();
  EXPECT_EQ(0, WexToolMgr->NumberOfIdleActions());
}
} // namespace

namespace {
// Without a window manager, whose keyboard follows the pointer, a
// transient popup shows at the pointer less 20, over a position that its
// description gives. (Under one it shows over its window: the window tests.)
TEST_F(WexToolManagerTest, ATransientPopupOpensAtThePointerWithoutAWindowManager)
{
  WEX_NEEDS_DISPLAY();
  ASSERT_TRUE(Compile("p.td", "% TopLevel: Main { width = 200; height = 100; }\n"
                              "% Transient: Tip { x = 400; y = 400; width = 60; height = 20; }\n"))
    << TheOutput;
  ASSERT_TRUE(WexToolMgr->OpenNamedTool("Main"));
  Display* display = WexToolMgr->GetDisplay();
  XWarpPointer(display, None, DefaultRootWindow(display), 0, 0, 0, 0, 100, 200);
  XSync(display, False);
  WexHandle main, wrapper, popup;
  WexToolMgr->GetLastTool(main);
  wrapper.Create("WexWrp");
  ASSERT_TRUE(WexToolMgr->OpenPopupWidget("Tip", wrapper, main, popup));
  EXPECT_TRUE(WexWidCoreWexHandle(popup)->IsPopup());
  // It is placed as it shows.
  WexWidCoreWexHandle(popup)->Map();
  Position x = 0, y = 0;
  XtVaGetValues(WexWidCoreWexHandle(popup)->GetWidget(), XmNx, &x, XmNy, &y, nullptr);
  EXPECT_EQ(80, x);
  EXPECT_EQ(180, y);
}
} // namespace

namespace {
void TimerFired(XtPointer aFired, XtIntervalId*)
{
  *static_cast<bool*>(aFired) = true;
}

// Handles events for 200 ms: the work procedures run while the program
// waits for the timer.
void WaitForTheTimer()
{
  bool fired = false;
  XtAppContext context = WexToolMgr->GetAppContext();
  XtAppAddTimeOut(context, 200, TimerFired, &fired);
  while (!fired)
    XtAppProcessEvent(context, XtIMAll);
}

// Handles events until no object waits for its deletion, ten seconds at
// most: the deletion runs only while the program idles, and on a busy machine
// the timer can be due before the program has idled once.
void WaitForTheDeletion()
{
  for (int turn = 0; turn < 50; turn++) {
    WaitForTheTimer();
    if (WexNumberOfPendingObjects() == 0)
      return;
  }
}

// A closed tool's objects are queued level by level as each level goes (the
// shell holds the form, the form its rows, a row its labels), and objects
// let go while events are handled are queued too; the deletion at the next
// idle takes them all, not one level per later close.
TEST_F(WexToolManagerTest, AClosedToolLeavesNoObjectBehind)
{
  WEX_NEEDS_DISPLAY();
  ASSERT_TRUE(Compile("n.td", "% TopLevel: Stays { width = 100; height = 100; }\n"
                              "% TopLevel: Nested { width = 200; height = 100;\n"
                              "  % XmForm: form { % XmRowColumn: outer { % XmRowColumn: inner {\n"
                              "    % XmLabel: a { } % XmLabel: b { } } } } }\n"))
    << TheOutput;
  ASSERT_TRUE(WexToolMgr->OpenNamedTool("Stays"));
  ASSERT_TRUE(WexToolMgr->OpenNamedTool("Nested"));
  ProcessEvents();
  while (!DeletePendingObjects()) {
  }
  WexHandle nested;
  WexToolMgr->GetLastTool(nested);
  WexToolMgr->CloseTool(nested);
  nested.Release();
  WaitForTheDeletion();
  EXPECT_EQ(0, WexNumberOfPendingObjects());
}

// A closed tool leaves no entry in the tool list nor in the registrations:
// the lists are as long after the fifth close as after the first, and
// nothing is left of the tool, its inner tools or its wrappers.
TEST_F(WexToolManagerTest, AClosedToolLeavesNoListEntryBehind)
{
  WEX_NEEDS_DISPLAY();
  ASSERT_TRUE(Compile("l.td", "% TopLevel: Stays { width = 100; height = 100; }\n"
                              "% TopLevel: Closed { width = 200; height = 100; }\n"
                              "% XmDialogShell: Inner { % XmForm: form { width = 120; height = 40; } }\n"))
    << TheOutput;
  ASSERT_TRUE(WexToolMgr->OpenNamedTool("Stays"));
  WexModelOrkHandle model;
  NewModel(model);
  int toolsAfterFirst = -1, registrationsAfterFirst = -1;
  for (int open = 0; open < 5; open++) {
    ASSERT_TRUE(WexToolMgr->OpenNamedTool("Closed"));
    WexHandle tool, inner, out;
    WexToolMgr->GetLastTool(tool);
    inner.Create("WexWrp");
    ASSERT_TRUE(WexToolMgr->OpenPopupWidget("Inner", inner, tool, out));
    WexCountingWrpWexHandle shows = NewWrapper();
    shows->SetParent(inner);
    WexToolMgr->AddMdlWrpDependency(shows, model);
    WexToolMgr->AddTMdlWrpDependency(inner, shows);
    EXPECT_EQ(3, WexToolMgr->ToolListSize());
    EXPECT_EQ(2, WexToolMgr->RegistrySize());
    WexToolMgr->CloseTool(tool);
    tool.Release();
    out.Release();
    inner.Release();
    shows.Release();
    WaitForTheDeletion();
    if (open == 0) {
      toolsAfterFirst = WexToolMgr->ToolListSize();
      registrationsAfterFirst = WexToolMgr->RegistrySize();
    }
    EXPECT_EQ(toolsAfterFirst, WexToolMgr->ToolListSize()) << "after close " << open + 1;
    EXPECT_EQ(registrationsAfterFirst, WexToolMgr->RegistrySize()) << "after close " << open + 1;
  }
  EXPECT_EQ(1, toolsAfterFirst) << "only the tool that stays";
  EXPECT_EQ(0, registrationsAfterFirst);
  EXPECT_EQ(0, WexNumberOfPendingObjects());
}
} // namespace
