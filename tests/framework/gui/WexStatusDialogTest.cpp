#include "WexGuiTest.h"

#include "WexIdDefs.h"
#include "WexStatus.h"
#include "WexWidCore.h"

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
    std::string path = std::string(aName) + "_popup." + aName;
    return XtNameToWidget(WexWidCoreWexHandle(shell)->GetWidget(), path.c_str());
  }

  static std::string Text(Widget aBox, const char* aResource)
  {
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
    status.Delete();
    ProcessEvents();
    Widget box = Dialog(c.dialog);
    ASSERT_NE(nullptr, box) << c.title;
    EXPECT_EQ("There is no description of the tool Missing.", Text(box, XmNmessageString)) << c.title;
    EXPECT_EQ(c.title, Text(box, XmNdialogTitle));
    EXPECT_TRUE(XtIsManaged(XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON)));
    EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON)));
    EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON)));
    if (c.severity != WexSeverity::Fatal) {
      XmAnyCallbackStruct ok = {XmCR_OK, nullptr};
      XtCallCallbacks(box, XmNokCallback, &ok);
      ProcessEvents();
      EXPECT_EQ(nullptr, Dialog(c.dialog)) << c.title << " is taken down by OK";
    }
  }
}
} // namespace
