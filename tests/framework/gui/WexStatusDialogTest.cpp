/*
 * Checks the message box that a status opens: which dialog it is, its title, text and buttons, and
 * how a long text is wrapped. The display tests load the dialog descriptions from wex.td, fill a
 * status, show it on the application shell and handle the waiting events, and only then look up
 * the Motif widget and read its resources. The last test calls the wrapping function directly and
 * needs no display.
 */
#include "WexGuiTest.h"

#include "WexIdDefs.h"
#include "WexStatus.h"
#include "WexWidCore.h"
#include "WexWidXmMessageBox.h"

#include <Xm/MessageB.h>

#include <string>

using testing::HasSubstr;

namespace {
class WexStatusDialogTest : public WexGuiTest
{
protected:
  // The message box of the named dialog over the application shell.
  Widget Dialog(const char* aName)
  {
    WexHandle shell;
    WexToolMgr->GetAppShell(shell);
    // For WexDlgInfo the path is WexDlgInfo_popup.WexDlgInfo, the dialog's shell and the box
    // inside it. XtNameToWidget answers null when nothing matches, which is how a test sees that a
    // dialog is gone.
    std::string path = std::string(aName) + "_popup." + aName;
    return XtNameToWidget(WexWidCoreWexHandle(shell)->GetWidget(), path.c_str());
  }

  static std::string Text(Widget aBox, const char* aResource)
  {
    // Motif hands out a copy of the string, so both it and the unparsed text are freed here, after
    // the result has been copied. A null text gives an empty result.
    XmString text = nullptr;
    XtVaGetValues(aBox, aResource, &text, nullptr);
    char* plain =
      static_cast<char*>(XmStringUnparse(text, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    std::string out = plain ? plain : "";
    XtFree(plain);
    XmStringFree(text);
    return out;
  }
};

struct SeverityCase {
  WexSeverity severity;
  const char* title;
  const char* dialog;
};

// The dialog follows the severity, shows the status's text and only its
// OK button; OK takes it down.
TEST_F(WexStatusDialogTest, AStatusOpensTheDialogOfItsSeverity)
{
  WEX_NEEDS_DISPLAY();
  testing::internal::CaptureStdout();
  ASSERT_TRUE(WexSetupMgr->LoadSource(ZEMTRA_SOURCE_DIR "/setup/wex.td"));
  testing::internal::GetCapturedStdout();
  // Ok and Information share a dialog, so the second case also shows that it opens again after
  // being taken down. Fatal stays last, because its dialog is not closed in the loop.
  const SeverityCase cases[] = {{WexSeverity::Ok, "Information", "WexDlgInfo"},
                                {WexSeverity::Information, "Information", "WexDlgInfo"},
                                {WexSeverity::Warning, "Warning", "WexDlgWarning"},
                                {WexSeverity::Error, "Error", "WexDlgError"},
                                {WexSeverity::Fatal, "Panic", "WexDlgPanic"}};
  for (const SeverityCase& c : cases) {
    WexStatusWexHandle status;
    status.Create();
    status->SetId(WexIdErrToolDescrNotFound);
    status->SetSeverity(c.severity);
    status->AddParameter("ToolName", "Missing");
    EXPECT_TRUE(WexToolMgr->ShowStatusOnAppShell(status)) << c.title;
    // The status goes before the box is read, so the text checked below has to outlive it in the
    // dialog.
    status.Delete();
    ProcessEvents();
    Widget box = Dialog(c.dialog);
    ASSERT_NE(nullptr, box) << c.title;
    EXPECT_EQ("There is no description of the tool Missing.", Text(box, XmNmessageString)) << c.title;
    EXPECT_EQ(c.title, Text(box, XmNdialogTitle));
    // An ordinary Motif message box creates all three buttons, so an unwanted one is unmanaged
    // rather than absent.
    EXPECT_TRUE(XtIsManaged(XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON)));
    EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON)));
    EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON)));
    if (c.severity != WexSeverity::Fatal) {
      // Calls the callbacks of the OK button directly, without a real click, so there is no X
      // event to pass on.
      XmAnyCallbackStruct ok = {XmCR_OK, nullptr};
      XtCallCallbacks(box, XmNokCallback, &ok);
      ProcessEvents();
      EXPECT_EQ(nullptr, Dialog(c.dialog)) << c.title << " is taken down by OK";
    }
  }
}
} // namespace

// A long text (a refusal with its reason) is wrapped at its blanks: the
// dialog stays narrower than a screen of 1280 pixels, and every word is
// shown.
TEST_F(WexStatusDialogTest, ALongTextIsWrappedToFitTheScreen)
{
  WEX_NEEDS_DISPLAY();
  testing::internal::CaptureStdout();
  ASSERT_TRUE(WexSetupMgr->LoadSource(ZEMTRA_SOURCE_DIR "/setup/wex.td"));
  testing::internal::GetCapturedStdout();
  // Forty pieces of 24 or 25 characters make 990, far more than fits on one line of the screen.
  std::string reason;
  for (int i = 0; i < 40; i++)
    reason += "word" + std::to_string(i) + " of a long reason, ";
  WexStatusWexHandle status;
  status.Create();
  status->SetId(WexIdErrNoMoreChanges);
  status->SetSeverity(WexSeverity::Error);
  status->AddParameter("Reason", reason.c_str());
  EXPECT_TRUE(WexToolMgr->ShowStatusOnAppShell(status));
  status.Delete();
  ProcessEvents();
  Widget box = Dialog("WexDlgError");
  ASSERT_NE(nullptr, box);
  std::string shown = Text(box, XmNmessageString);
  EXPECT_THAT(shown, HasSubstr("word0 of"));
  EXPECT_THAT(shown, HasSubstr("word39 of a long reason"));
  Dimension width = 0;
  // The box's parent is the dialog shell, whose width is what the screen has to hold.
  XtVaGetValues(XtParent(box), XmNwidth, &width, nullptr);
  EXPECT_LT(width, 1280) << shown;
  EXPECT_GT(width, 0);
}

// Lines are cut at the last blank before the column, long words stay
// whole, and the line ends a text holds stay where they are.
TEST(WexMessageBoxText, IsWrappedAtBlanks)
{
  const std::string longWord(120, 'x');
  // In the second case 85 letters, a blank and 10 letters make 96 characters; the line end
  // replaces the blank, so the length stays 96.
  const struct {
    std::string text, wrapped;
  } cases[] = {
      {"short", "short"},
      {std::string(85, 'a') + " " + std::string(10, 'b'), std::string(85, 'a') + "\n" + std::string(10, 'b')},
      {longWord + " tail", longWord + "\ntail"},
      {"one\ntwo", "one\ntwo"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.wrapped, static_cast<const char*>(WexWidXmMessageBox::Wrapped(c.text.c_str()))) << c.text;
}
