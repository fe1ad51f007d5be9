/*
 * Opens dialogs from their descriptions and checks the texts they show, what their owner is told,
 * and when OK and Cancel close them. OpenWith compiles the window layouts together with a test's
 * dialogs, opens the main window and hangs the sink under its wrapper; Ask then opens one dialog
 * into TheDialog, and Press and Field work on that one, so the calls must come in this order. The
 * sink's callbacks are named in the descriptions and record what happens. The number of active
 * tools tells the outcome: 2 while a dialog stands beside the main window, 1 once it is gone.
 */
#include "WexXmWindowTest.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexProvider.h"
#include "WexStatus.h"

#include <Xm/TextF.h>

using testing::HasSubstr;

// What a dialog's owner sees: the notify block (values and arguments), the
// arguments a default callback receives, and the cancels; a notify answers
// with a status of the chosen severity (none below 0).
class WexTestDialogSink : public WexObject
{
public:
  WexTestDialogSink();
  WEX_TYPE_NAMES(WexTestDialogSink, WexObject)

  void Notify(WexCBArgs& aArgs)
  {
    aArgs.GetValueList(TheValues);
    aArgs.GetArgList(TheArgs);
    // Leaving the arguments without a status counts as success for the dialog: OK closes it.
    if (TheSeverity < 0)
      return;
    // The status is not deleted here, as the dialog reads it after this call has returned.
    WexStatusWexHandle status;
    status.Create();
    status->SetSeverity(static_cast<WexSeverity>(TheSeverity));
    aArgs.SetStatus(status);
  }
  void Default(WexCBArgs& aArgs)
  {
    aArgs.GetArgList(TheDefaultArgs);
    aArgs.SetValue("from callback");
  }
  void Cancel(WexCBArgs&) { TheCancels++; }

  OrkDStringOrkTmpArray TheValues;
  OrkDStringOrkTmpArray TheArgs;
  OrkDStringOrkTmpArray TheDefaultArgs;
  // Cast to WexSeverity when a status is made: 0 lets the dialog close, 1 and 2 keep it open.
  int TheSeverity = -1;
  int TheCancels = 0;
};

WEX_DECLARE_HANDLE(WexTestDialogSink, WexHandle);
// These macros need the class above them and must precede the constructor, which creates the
// CBWexTestDialogSink classes they supply.
WEX_PROVIDER(WexTestDialogSink)
WEX_CALLBACK(WexTestDialogSink, Notify);
WEX_CALLBACK(WexTestDialogSink, Default);
WEX_CALLBACK(WexTestDialogSink, Cancel);

WexTestDialogSink::WexTestDialogSink()
{
  WexHandle self = GetHandle();
  // The second argument is the name a description uses, as in DlgNotifyCB = SinkNotify; the two
  // must agree.
  AddCallback(new CBWexTestDialogSinkNotify(self, "SinkNotify"));
  AddCallback(new CBWexTestDialogSinkDefault(self, "SinkDefault"));
  AddCallback(new CBWexTestDialogSinkCancel(self, "SinkCancel"));
}

namespace {
// One dialog window with two labelled fields, opened through dialog
// descriptions from a button of the main window.
const char* const TheDialogWindow =
  "% XmDialogShell: Ask { TitleUpdateCB = WexDlgGetTitle; Controller = WexCntrDialog;\n"
  "  % XmForm: form { width = 300; height = 160;\n"
  "    % XmLabel: label1 { LabelUpdateCB = WexDlgGetLabel1; }\n"
  "    % XmTextField: text1 { TextUpdateCB = WexDlgGetDefault1; TextGetCB = WexDlgSetGetText1; y = 30; }\n"
  "    % XmLabel: label2 { LabelUpdateCB = WexDlgGetLabel2; y = 60; }\n"
  "    % XmTextField: text2 { TextUpdateCB = WexDlgGetDefault2; TextGetCB = WexDlgSetGetText2; y = 90; }\n"
  "    % XmPushButton: ok { LabelUpdateCB = WexDlgGetOkLabel; ButtonCB = WexDlgOkAction; y = 125; }\n"
  "    % XmPushButton: cancel { LabelUpdateCB = WexDlgGetCancelLabel; ButtonCB = WexDlgCancelAction;\n"
  "                             x = 150; y = 125; }\n"
  "  } }\n"
  // The same without its second field, and one without a dialog controller.
  "% XmDialogShell: AskOne { Controller = WexCntrDialog;\n"
  "  % XmForm: form { width = 200; height = 100;\n"
  "    % XmTextField: text2 { TextUpdateCB = WexDlgGetDefault2; TextGetCB = WexDlgSetGetText2; }\n"
  "    % XmPushButton: ok { labelString = \"OK\"; ButtonCB = WexDlgOkAction; y = 40; }\n"
  "  } }\n"
  "% XmDialogShell: Bare { % XmForm: form { width = 100; height = 40; } }\n";

class WexDialogTest : public WexXmWindowTest
{
protected:
  void OpenWith(const std::string& aDialogs)
  {
    // The dialogs refer to the window descriptions in DlgType, so both go into one source. A
    // failed ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(Compile("d.td", std::string(TheDialogWindow) + aDialogs)) << TheOutput;
    Open("% TopLevel: W { width = 300; height = 300; }\n");
    TheSink.Create();
    // Puts the sink where the callback names of a dialog are looked up, even though Ask gives each
    // dialog a wrapper of its own.
    TheSink->SetParent(TheWrapper);
  }

  // Opens the dialog description as a popup of the main window, as the
  // popup controller does.
  void Ask(const char* aName)
  {
    WexHandle wrapper;
    wrapper.Create("WexWrp");
    testing::internal::CaptureStdout();
    WexToolMgr->OpenPopupWidget(aName, wrapper, TheTool, TheDialog);
    // Events are handled inside the capture, so that messages printed meanwhile reach TheOutput as
    // well.
    ProcessEvents();
    TheOutput = testing::internal::GetCapturedStdout();
  }

  Widget InDialog(std::initializer_list<const char*> aPath) { return FindFrom(TheDialog, aPath); }

  std::string Field(const char* aName)
  {
    // Motif returns an allocated copy, which is taken over into a string before it is freed.
    char* text = XmTextFieldGetString(InDialog({"form", aName}));
    std::string out = text;
    XtFree(text);
    return out;
  }

  void Press(const char* aName)
  {
    testing::internal::CaptureStdout();
    // Runs the button's callbacks directly, without a pointer event and with null call data.
    XtCallCallbacks(InDialog({"form", aName}), XmNactivateCallback, nullptr);
    ProcessEvents();
    TheOutput = testing::internal::GetCapturedStdout();
  }

  // Gives "a,b" for two texts. An empty list and a single empty text both give "", so Size() is
  // needed to tell them apart.
  static std::string Joined(const OrkDStringOrkTmpArray& aList)
  {
    std::string out;
    for (int i = 0; i < aList.Size(); i++)
      out += std::string(i ? "," : "") + static_cast<const char*>(aList[i]);
    return out;
  }

  WexTestDialogSinkWexHandle TheSink;
  WexHandle TheDialog;
};

TEST_F(WexDialogTest, FixedAndCalledTextsFillTheDialogAndOkHandsOnBothFields)
{
  WEX_NEEDS_DISPLAY();
  OpenWith("% Dialog: Name { DlgType = Ask; DlgTitle = \"Name %WexTestGetText%\"; DlgLabel1 = WexTestGetText;\n"
           "  DlgLabel2 = \"WexTestGetText\"; DlgDefault1 = \"guest\"; DlgDefault2 = SinkDefault(\"a\", \"b\");\n"
           "  DlgOkLabel = \"Take\"; DlgCancelLabel = \"Drop\"; DlgValidate1 = Unused;\n"
           "  DlgNotifyCB = SinkNotify(\"n1\", \"n2\"); }\n");
  // Set before Ask, since the title's %WexTestGetText% is expanded while the dialog opens; of the
  // two, only label1 follows the later change to Bob.
  ThePublisher->TheText = "Ann";
  Ask("Name");
  ASSERT_EQ(2, WexToolMgr->NumberOfActiveTools()) << TheOutput;
  char* title = nullptr;
  XtVaGetValues(WexWidCoreWexHandle(TheDialog)->GetWidget(), XmNtitle, &title, nullptr);
  EXPECT_STREQ("Name Ann", title);
  ThePublisher->TheText = "Bob";
  WexWidCoreWexHandle(TheDialog)->UpdateView(WexIdAspectInitialize);
  ProcessEvents();
  XtVaGetValues(WexWidCoreWexHandle(TheDialog)->GetWidget(), XmNtitle, &title, nullptr);
  EXPECT_STREQ("Name Ann", title) << "a fixed text is expanded once";
  EXPECT_EQ("Bob", LabelText(InDialog({"form", "label1"}))) << "a called text is asked anew";
  EXPECT_EQ("WexTestGetText", LabelText(InDialog({"form", "label2"}))) << "a quoted name is a text";
  EXPECT_EQ("Take", LabelText(InDialog({"form", "ok"})));
  EXPECT_EQ("Drop", LabelText(InDialog({"form", "cancel"})));
  EXPECT_EQ("guest", Field("text1"));
  EXPECT_EQ("from callback", Field("text2"));
  EXPECT_EQ("a,b", Joined(TheSink->TheDefaultArgs)) << "the description's arguments replace the view's";
  XmTextFieldSetString(InDialog({"form", "text1"}), const_cast<char*>("first"));
  XmTextFieldSetString(InDialog({"form", "text2"}), const_cast<char*>("second"));
  Press("ok");
  // Values arrive in the order of the fields: text1 is value 0, text2 value 1.
  EXPECT_EQ("first,second", Joined(TheSink->TheValues));
  EXPECT_EQ("n1,n2", Joined(TheSink->TheArgs));
  EXPECT_EQ(1, WexToolMgr->NumberOfActiveTools()) << "OK without a status closes the dialog";
}

struct StatusCase {
  int severity;
  int toolsAfterOk;
};

TEST_F(WexDialogTest, OnlyAnOkStatusClosesTheDialog)
{
  WEX_NEEDS_DISPLAY();
  OpenWith("% Dialog: One { DlgType = AskOne; DlgDefault2 = \"only\"; DlgNotifyCB = SinkNotify; }\n");
  // Severity 0 comes last because it closes the dialog, which is asked for only once and must
  // still stand for the other rows.
  const StatusCase cases[] = {{1, 2}, {2, 2}, {0, 1}};
  Ask("One");
  for (const StatusCase& c : cases) {
    TheSink->TheSeverity = c.severity;
    Press("ok");
    EXPECT_EQ("only", Joined(TheSink->TheValues)) << "a lone second field is value 0";
    // The status is shown in a dialog of its own, which closes here.
    while (WexToolMgr->NumberOfActiveTools() > c.toolsAfterOk + 1) {
      WexHandle shown;
      WexToolMgr->GetLastTool(shown);
      WexToolMgr->DestroyTool(shown);
    }
    EXPECT_EQ(c.toolsAfterOk, WexToolMgr->NumberOfActiveTools()) << "severity " << c.severity;
  }
}

TEST_F(WexDialogTest, CancelRunsTheNamedCallbackOnlyWhenOneIsNamed)
{
  WEX_NEEDS_DISPLAY();
  OpenWith("% Dialog: WithCancel { DlgType = Ask; DlgCancelCB = SinkCancel; DlgNotifyCB = SinkNotify; }\n"
           "% Dialog: Plain { DlgType = Ask; DlgNotifyCB = SinkNotify; }\n"
           "% Dialog: Unconfigured { DlgType = Bare; }\n");
  Ask("WithCancel");
  Press("cancel");
  EXPECT_EQ(1, TheSink->TheCancels);
  EXPECT_EQ(0, TheSink->TheValues.Size()) << "cancel does not notify";
  EXPECT_EQ(1, WexToolMgr->NumberOfActiveTools());
  Ask("Plain");
  Press("cancel");
  // Still 1 from the first dialog: Plain names no cancel callback, yet its button closes it.
  EXPECT_EQ(1, TheSink->TheCancels);
  EXPECT_EQ(1, WexToolMgr->NumberOfActiveTools());
  Ask("Unconfigured");
  EXPECT_THAT(TheOutput, HasSubstr("Dialog has no WexCntrDialog..."));
  EXPECT_EQ(2, WexToolMgr->NumberOfActiveTools()) << "the window stays open, unconfigured";
}

struct SourceCase {
  const char* body;
  const char* message;
};

TEST_F(WexDialogTest, SourceErrorsAndOpeningAsAToolAreReported)
{
  WEX_NEEDS_DISPLAY();
  // A validate key takes a bare name and no arguments, unlike DlgDefault2 above; a title takes a
  // text or a name but no number.
  const SourceCase cases[] = {
    {"DlgValidate1 = Check(\"x\");", "Error in "},
    {"DlgTitle = 3;", "Illegal value type."},
    {"DlgNoSuchKey = x;", "Load description for: D(Dialog) failed..."},
  };
  for (const SourceCase& c : cases) {
    EXPECT_FALSE(Compile("e.td", std::string("% Dialog: D { DlgType = Ask; ") + c.body + " }\n")) << c.body;
    EXPECT_THAT(TheOutput, HasSubstr(c.message)) << c.body;
  }
  // D must exist here, so that the refusal comes from its kind, which Ask opens as a popup, and
  // not from a missing description.
  ASSERT_TRUE(Compile("t.td", "% Dialog: D { DlgType = Ask; }\n")) << TheOutput;
  WexHandle wrapper, none, out;
  wrapper.Create("WexWrp");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(WexToolMgr->OpenTool("D", wrapper, none, out));
  EXPECT_THAT(testing::internal::GetCapturedStdout(), HasSubstr("Create for 'D' not implemented."));
}
} // namespace
