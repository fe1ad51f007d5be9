#include "WexXmWindowTest.h"

#include "WexIdDefs.h"
#include "WexModel.h"
#include "WexViewComposite.h"

namespace {
class WexViewCompositeTest : public WexXmWindowTest
{
protected:
  // The names of the tools in the view's entries, "-" for a free one.
  std::vector<std::string> Entries()
  {
    WexHandle rows, view;
    WexWidCompositeWexHandle(TheTool)->FindChild("rows", rows);
    WexWidCoreWexHandle(rows)->GetView(view);
    WexViewCompositeWexHandle composite = view;
    std::vector<std::string> names;
    for (int i = 0; i < composite->NumberOfEntries(); i++) {
      OrkHandle model;
      WexHandle tool;
      composite->GetEntry(i, model, tool);
      names.push_back(tool.IsNull() ? "-" : static_cast<const char*>(WexWidCoreWexHandle(tool)->Name()));
    }
    return names;
  }

  void Show(std::initializer_list<int> aModels)
  {
    ThePublisher->TheObjects = OrkHandleOrkTmpArray();
    for (int index : aModels)
      ThePublisher->TheObjects.Append(TheModels[index]);
    WexWidCoreWexHandle(TheTool)->UpdateView(WexIdAspectInitialize);
  }

  OrkHandle TheModels[4];
};

// One tool per model, of the legal tool only; a model that leaves frees its
// entry, and the next new model takes it, with a widget name not given out
// before in the view.
TEST_F(WexViewCompositeTest, OneLegalToolPerModelInReusedEntries)
{
  WEX_NEEDS_DISPLAY();
  ASSERT_TRUE(Compile("v.td", "% ViewComposite: Rows { GetObjectsCB = WexTestObjects; LegalTool = T2; }\n"
                              "% ToolMatch: M1 { ToolName = T1; ModelType = WexModel; WrpType = WexWrp; }\n"
                              "% ToolMatch: M2 { ToolName = T2; ModelType = WexModel; WrpType = WexWrp; }\n"
                              "% XmForm: T1 { % XmLabel: one { labelString = \"one\"; } }\n"
                              "% XmForm: T2 { % XmLabel: two { labelString = \"two\"; } }\n"))
    << TheOutput;
  NewModels(TheModels);
  Open("% TopLevel: W { width = 200; height = 200; % XmRowColumn: rows { View = Rows; } }\n");
  // Embedded tools (rooted in a manager, which initialises itself) of one
  // description get numbered widget names.
  Show({0, 1, 2});
  EXPECT_EQ((std::vector<std::string>{"T2", "T2_0", "T2_1"}), Entries());
  Show({0, 2});
  EXPECT_EQ((std::vector<std::string>{"T2", "-", "T2_1"}), Entries());
  Show({0, 2, 3});
  EXPECT_EQ((std::vector<std::string>{"T2", "T2_2", "T2_1"}), Entries());
}

} // namespace
