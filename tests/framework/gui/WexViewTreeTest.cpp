#include "WexXmWindowTest.h"

#include "OrkTransaction.h"
#include "WexIdDefs.h"
#include "WexModel.h"

using testing::HasSubstr;
using testing::Not;

namespace {
// A tree browser on a bulletin board whose root comes from the publisher;
// every model gets a node tool on a library wrapper, which answers the
// model's library items as its children.
class WexViewTreeTest : public WexXmWindowTest
{
protected:
  void OpenTree()
  {
    ASSERT_TRUE(Compile("t.td", "% ViewTreeBrowser: Tree { GetRootObjectCB = WexTestObjects; }\n"
                                "% ViewTreeNode: Node { GetObjectsCB = WexChildren; LegalTool = N; }\n"
                                "% ToolMatch: NM { ToolName = N; ModelType = WexModel; WrpType = WexWrpLib; }\n"
                                "% XmForm: N { View = Node; % XmLabel: l { labelString = \"n\"; } }\n"))
      << TheOutput;
    NewModels(TheModels);
    {
      OrkTransaction transaction(WexGetSetupDatabase());
      WexModelOrkHandle(TheModels[0])->AddLibItemQuiet("a", TheModels[1]);
      WexModelOrkHandle(TheModels[0])->AddLibItemQuiet("b", TheModels[2]);
      transaction.Commit();
    }
    Open("% TopLevel: W { width = 300; height = 200; % XmBulletinBoard: tree { View = Tree; } }\n");
  }

  // Refreshes the tool and answers the monitor's output.
  std::string Refresh()
  {
    testing::internal::CaptureStdout();
    WexWidCoreWexHandle(TheTool)->UpdateView(WexIdAspectInitialize);
    ProcessEvents();
    return testing::internal::GetCapturedStdout();
  }

  // The position of a node tool in the board, {-1, -1} when it is gone.
  std::pair<int, int> Pos(const char* aNode)
  {
    Widget widget = Find({"tree", aNode});
    if (!widget)
      return {-1, -1};
    Position x = 0, y = 0;
    XtVaGetValues(widget, XmNx, &x, XmNy, &y, nullptr);
    return {x, y};
  }

  OrkHandle TheModels[3];
};

// The root opens once a root model is answered; its node opens its
// children beside it, and the layout puts the children one level further
// (start 10 + node width 80 + spacing 20) and centres the parent on them.
TEST_F(WexViewTreeTest, TheRootOpensWhenAnsweredAndTheNodesAreLaidOut)
{
  WEX_NEEDS_DISPLAY();
  OpenTree();
  EXPECT_THAT(TheOutput, HasSubstr("WexViewTreeBrowser::Update( ) no root model found."));
  EXPECT_EQ(std::make_pair(-1, -1), Pos("N"));
  ThePublisher->TheObjects.Append(TheModels[0]);
  std::string output = Refresh();
  output += Refresh();
  EXPECT_THAT(output, Not(HasSubstr("ERROR"))) << output;
  EXPECT_EQ(std::make_pair(10, 30), Pos("N"));
  EXPECT_EQ(std::make_pair(110, 10), Pos("N_0"));
  EXPECT_EQ(std::make_pair(110, 50), Pos("N_1"));
  Dimension width = 0, height = 0;
  XtVaGetValues(Find({"tree", "N_1"}), XmNwidth, &width, XmNheight, &height, nullptr);
  EXPECT_EQ(80, width);
  EXPECT_EQ(30, height);
}

// A child that leaves its parent's list closes exactly its own tool; the
// next layout closes the gap.
TEST_F(WexViewTreeTest, AChildThatLeavesClosesOnlyItsTool)
{
  WEX_NEEDS_DISPLAY();
  OpenTree();
  ThePublisher->TheObjects.Append(TheModels[0]);
  Refresh();
  Refresh();
  {
    OrkTransaction transaction(WexGetSetupDatabase());
    WexModelOrkHandle(TheModels[0])->RemoveLibItemQuiet("a");
    transaction.Commit();
  }
  Refresh();
  // The closed tool's view leaves the tree at the next deletion pass.
  WexTestFlush();
  Refresh();
  EXPECT_EQ(std::make_pair(-1, -1), Pos("N_0"));
  EXPECT_EQ(std::make_pair(110, 10), Pos("N_1"));
  EXPECT_EQ(std::make_pair(10, 10), Pos("N"));
}

// A root callback that resolves nowhere is reported at every update.
TEST_F(WexViewTreeTest, AnUnresolvedRootCallbackIsReportedAtEachUpdate)
{
  WEX_NEEDS_DISPLAY();
  ASSERT_TRUE(Compile("lost.td", "% ViewTreeBrowser: Lost { GetRootObjectCB = NoSuchRoot; }\n")) << TheOutput;
  Open("% TopLevel: W { % XmBulletinBoard: tree { View = Lost; } }\n");
  EXPECT_THAT(TheOutput, HasSubstr("WexViewTreeBrowser callback NoSuchRoot not resolved."));
  std::string again = Refresh();
  EXPECT_THAT(again, HasSubstr("WexViewTreeBrowser callback NoSuchRoot not resolved."));
  EXPECT_THAT(again, HasSubstr("WexViewTreeBrowser::Update( ) no root model found."));
}

struct KeyCase {
  const char* source;
  bool compiles;
};

// Each view description knows its own callback key and "LegalTool" only.
const KeyCase KeyCases[] = {
  {"% ViewComposite: V { GetRootObjectCB = X; }\n", false},
  {"% ViewTreeBrowser: V { GetObjectsCB = X; }\n", false},
  {"% ViewTreeNode: V { GetRootObjectCB = X; }\n", false},
  {"% ViewTreeBrowser: V { GetRootObjectCB = X(\"a\"); LegalTool = T; }\n", true},
  {"% ViewTreeNode: V { GetObjectsCB = X; LegalTool = T; LegalTool = U; }\n", true},
};

TEST_F(WexGuiTest, ViewDescriptionsKnowOnlyTheirKeys)
{
  for (const KeyCase& c : KeyCases) {
    EXPECT_EQ(c.compiles, Compile("v.td", c.source)) << c.source << TheOutput;
    if (!c.compiles) {
      EXPECT_THAT(TheOutput, HasSubstr("Unknown keyword.")) << c.source;
    }
  }
}
} // namespace
