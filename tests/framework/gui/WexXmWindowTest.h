// A window compiled from a td source and opened on a plain wrapper whose
// child publishes the test callbacks (WexTestPublisher); its widgets are
// found by their names.
#ifndef WEXXMWINDOWTEST_H
#define WEXXMWINDOWTEST_H

#include "WexGuiTest.h"

#include "OrkTransaction.h"
#include "WexTestObjects.h"
#include "WexWidComposite.h"
#include "WexWrp.h"

#include <Xm/Xm.h>

#include <initializer_list>
#include <string>

class WexXmWindowTest : public WexGuiTest
{
protected:
  void Open(const char* aSource)
  {
    ASSERT_TRUE(Compile("w.td", aSource)) << TheOutput;
    TheWrapper.Create("WexWrp");
    ThePublisher.Create();
    ThePublisher->SetParent(TheWrapper);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(WexToolMgr->OpenToolOnWrp("W", TheWrapper));
    ProcessEvents();
    TheOutput = testing::internal::GetCapturedStdout();
    WexToolMgr->GetLastTool(TheTool);
  }

  // New plain models in the setup database.
  template <size_t N> static void NewModels(OrkHandle (&aModels)[N])
  {
    OrkTransaction transaction(WexGetSetupDatabase());
    for (OrkHandle& model : aModels)
      model.NewObject("WexModel", *WexGetSetupDatabase());
    transaction.Commit();
  }

  // The Xt widget at the path of widget names below the tool.
  Widget Find(std::initializer_list<const char*> aPath) { return FindFrom(TheTool, aPath); }

  // The Xt widget at the path of widget names below the given widget.
  static Widget FindFrom(const WexHandle& aAt, std::initializer_list<const char*> aPath)
  {
    WexHandle at = aAt;
    for (const char* name : aPath) {
      WexHandle child;
      if (!WexWidCompositeWexHandle(at)->FindChild(name, child))
        return nullptr;
      at = child;
    }
    return WexWidCoreWexHandle(at)->GetWidget();
  }

  static std::string LabelText(Widget aWidget)
  {
    XmString text = nullptr;
    XtVaGetValues(aWidget, XmNlabelString, &text, nullptr);
    char* plain = static_cast<char*>(XmStringUnparse(text, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0,
                                                     XmOUTPUT_ALL));
    std::string out = plain ? plain : "";
    XtFree(plain);
    XmStringFree(text);
    return out;
  }

  WexWrpWexHandle TheWrapper;
  WexTestPublisherWexHandle ThePublisher;
  WexHandle TheTool;
};

#endif
