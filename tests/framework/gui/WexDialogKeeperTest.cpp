#include "WexGuiTest.h"

#include "WexDialogKeeper.h"
#include "WexIdDefs.h"
#include "WexStatus.h"
#include "WexWidCore.h"

#include <Xm/MessageB.h>

#include <X11/Shell.h>

namespace {
class WexDialogKeeperTest : public WexGuiTest
{
protected:
  // A tool window of its own, open and drawn.
  WexWidCoreWexHandle OpenTool()
  {
    EXPECT_TRUE(Compile("k.td", "% TopLevel: KeptTool { title = \"Kept\"; width = 300; height = 200;\n"
                                "  Controller = WexCntrExit; WMCloseCB = WexExitTool; }\n"))
      << TheOutput;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(WexSetupMgr->LoadSource(ZEMTRA_SOURCE_DIR "/setup/wex.td"));
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(WexToolMgr->OpenNamedTool("KeptTool"));
    ProcessEvents();
    WexHandle last;
    WexToolMgr->GetLastTool(last);
    return WexWidCoreWexHandle(last);
  }

  void ShowError(WexHandle& aParent)
  {
    WexStatusWexHandle status;
    status.Create();
    status->SetId(WexIdErrToolDescrNotFound);
    status->SetSeverity(WexSeverity::Error);
    status->AddParameter("ToolName", "Missing");
    EXPECT_TRUE(WexToolMgr->ShowStatus(status, aParent));
    status.Delete();
    ProcessEvents();
  }

  static Widget TransientFor(Widget aShell)
  {
    Widget owner = nullptr;
    XtVaGetValues(aShell, XtNtransientFor, &owner, nullptr);
    return owner;
  }
};
} // namespace

// An error over a tool is transient for the tool's window, not for the
// hidden application shell, and is counted as a modal dialog while shown.
TEST_F(WexDialogKeeperTest, AnErrorOverAToolIsTransientForItsWindow)
{
  WEX_NEEDS_DISPLAY();
  WexWidCoreWexHandle tool = OpenTool();
  ASSERT_FALSE(tool.IsNull());
  WexHandle parent = tool;
  ShowError(parent);
  // Made on the application shell, so that it outlives the tool's window.
  WexWidCoreWexHandle application = WexToolMgr->AppShell();
  Widget box = XtNameToWidget(application->GetWidget(), "*WexDlgError");
  ASSERT_NE(nullptr, box);
  Widget shell = XtParent(box);
  EXPECT_EQ(tool->GetWidget(), TransientFor(shell));
  EXPECT_EQ(tool->GetWidget(), WexDialogKeeper::OwnerOf(shell));
  EXPECT_EQ(1, WexDialogKeeper::NumberOfModalShown());
  XmAnyCallbackStruct ok = {XmCR_OK, nullptr};
  XtCallCallbacks(box, XmNokCallback, &ok);
  ProcessEvents();
  EXPECT_EQ(0, WexDialogKeeper::NumberOfModalShown()) << "OK took it down";
  WexHandle held = tool;
  WexToolMgr->DestroyTool(held);
}

// A tool closed while its error shows (a refusal of what its field handed
// over as it closes) leaves the error standing until it is answered.
TEST_F(WexDialogKeeperTest, AnErrorOutlivesTheToolItWasShownOver)
{
  WEX_NEEDS_DISPLAY();
  WexWidCoreWexHandle tool = OpenTool();
  ASSERT_FALSE(tool.IsNull());
  WexHandle parent = tool;
  ShowError(parent);
  WexHandle held = tool;
  WexToolMgr->DestroyTool(held);
  ProcessEvents();
  WexWidCoreWexHandle application = WexToolMgr->AppShell();
  Widget box = XtNameToWidget(application->GetWidget(), "*WexDlgError");
  ASSERT_NE(nullptr, box);
  EXPECT_EQ(1, WexDialogKeeper::NumberOfModalShown());
  XmAnyCallbackStruct ok = {XmCR_OK, nullptr};
  XtCallCallbacks(box, XmNokCallback, &ok);
  ProcessEvents();
  EXPECT_EQ(0, WexDialogKeeper::NumberOfModalShown());
}
