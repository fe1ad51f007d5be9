/*
 * Tests the attachment constraints of a widget, from the keys in a tool description to the placed
 * widgets. The first tests compile a small description, fetch it from the setup database and query
 * the constraints of each side. The others apply constraints to widgets without a form parent, or
 * open a real form on a display and measure its children. The fixture keeps a setup transaction
 * open during each test, because the description is read through a database handle.
 */
#include "WexGuiTest.h"

#include "WexConstraints.h"
#include "WexDescrCore.h"
#include "WexWidShell.h"

#include <memory>

using testing::HasSubstr;

namespace {
class WexConstraintsTest : public WexGuiTest
{
protected:
  // The constraints of the top description compiled with the keys.
  const WexConstraints& Read(const std::string& aKeys)
  {
    // Each call compiles the tool "T" anew with other keys. The returned reference belongs to the
    // description held by TheTool, so use it before the next Read replaces that handle.
    EXPECT_TRUE(Compile("c.td", "% TopLevel: T { " + aKeys + " }\n")) << TheOutput;
    OrkHandle item;
    EXPECT_TRUE(WexSetupMgr->GetToolDescr("T", item));
    TheTool = item;
    return TheTool->Constraints();
  }

  void SetUp() override
  {
    WexGuiTest::SetUp();
    TheTransaction = std::make_unique<OrkTransaction>(WexGetSetupDatabase());
  }

  void TearDown() override
  {
    // The order matters: the handle into the database is released first, then the transaction is
    // committed and destroyed, and only then does the base class clean up.
    TheTool.Release();
    TheTransaction->Commit();
    TheTransaction.reset();
    WexGuiTest::TearDown();
  }

  std::unique_ptr<OrkTransaction> TheTransaction;
  WexDescrCoreOrkHandle TheTool;
};

using Side = WexConstraints::Side;

// The side says which of the four is queried; the numbers and the widget name are the values
// expected there, with 0 and "" for keys that were not given.
struct ConstraintCase {
  const char* keys;
  Side side;
  int attachment;
  int offset;
  int position;
  const char* widget;
};

// The last case names the widget before the attachment, so the order of the keys must not matter.
// XmATTACH_NONE expects attachment 0, the same as an untouched side, yet the constraints still
// count as in use.
const ConstraintCase ConstraintCases[] = {
  {"leftAttachment = XmATTACH_FORM;", WexConstraints::Left, 1, 0, 0, ""},
  {"rightAttachment = XmATTACH_OPPOSITE_WIDGET; rightWidget = other;", WexConstraints::Right, 4, 0, 0, "other"},
  {"topAttachment = XmATTACH_POSITION; topPosition = 50; topOffset = 4;", WexConstraints::Top, 5, 4, 50, ""},
  {"bottomAttachment = XmATTACH_SELF; bottomOffset = 7;", WexConstraints::Bottom, 6, 7, 0, ""},
  {"bottomAttachment = XmATTACH_NONE;", WexConstraints::Bottom, 0, 0, 0, ""},
  {"leftWidget = a; leftAttachment = XmATTACH_WIDGET;", WexConstraints::Left, 3, 0, 0, "a"},
};

TEST_F(WexConstraintsTest, KeysSetTheirSideAndLeaveTheOthers)
{
  for (const ConstraintCase& c : ConstraintCases) {
    const WexConstraints& constraints = Read(c.keys);
    EXPECT_TRUE(constraints.IsInUse()) << c.keys;
    EXPECT_EQ(c.attachment, constraints.Attachment(c.side)) << c.keys;
    EXPECT_EQ(c.offset, constraints.Offset(c.side)) << c.keys;
    EXPECT_EQ(c.position, constraints.Position(c.side)) << c.keys;
    EXPECT_STREQ(c.widget, constraints.Widget(c.side)) << c.keys;
    // With leftAttachment given, for example, the right, top and bottom sides must still report 0.
    for (int side = 0; side < WexConstraints::Sides; side++) {
      if (side != c.side) {
        EXPECT_EQ(0, constraints.Attachment(Side(side))) << c.keys << " side " << side;
      }
    }
    // None of the cases mentions resizable, so this checks that it is true by default.
    EXPECT_TRUE(constraints.IsResizable());
  }
  EXPECT_FALSE(Read("resizable = False;").IsResizable());
  // A key that is no constraint leaves the constraints unused.
  EXPECT_FALSE(Read("x = 1;").IsInUse());
}

TEST_F(WexConstraintsTest, AppliedOnlyUnderAForm)
{
  WexHandle none;
  WexWidCoreWexHandle top, child;
  top.Create("WexWidShell");
  top->RememberWidget("top");
  child.Create("WexWidShell");
  child->RememberWidget("child");
  top->AddChild(child);
  // Read hands out a const reference, while Apply is called here on a modifiable one.
  WexConstraints& constraints = const_cast<WexConstraints&>(Read("leftAttachment = XmATTACH_FORM;"));
  testing::internal::CaptureStdout();
  // Top has no parent and child has a shell as its parent. Both calls must only print their
  // message, each naming the widget concerned.
  constraints.Apply(top);
  constraints.Apply(child);
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_THAT(output, HasSubstr("Cannot set contraints if parent is nil (top)."));
  EXPECT_THAT(output, HasSubstr("Cannot set contraints for child if parent is not XmForm (WexWidShell)."));
  top.Delete();
}
} // namespace

namespace {
// Leaf children are initialised after all their siblings exist: a side may
// name a sibling declared later.
TEST_F(WexConstraintsTest, AttachmentsPlaceTheChildrenOfARealForm)
{
  if (!OpenDisplay())
    GTEST_SKIP() << "needs an X display";
  // "b" is declared first but attaches to "a", so its constraint can only be resolved once both
  // siblings exist.
  ASSERT_TRUE(Compile("f.td", "% TopLevel: FormTool { width = 300; height = 200;\n"
                              " % XmForm: form {\n"
                              "  % XmLabel: b { labelString = \"Second\"; leftAttachment = XmATTACH_WIDGET;\n"
                              "    leftWidget = a; leftOffset = 5; topAttachment = XmATTACH_FORM; topOffset = 20; }\n"
                              "  % XmLabel: a { labelString = \"First\"; leftAttachment = XmATTACH_FORM; }\n"
                              " }\n}\n"))
    << TheOutput;
  ASSERT_TRUE(WexToolMgr->OpenNamedTool("FormTool"));
  ProcessEvents();
  WexHandle last, form, a, b;
  WexToolMgr->GetLastTool(last);
  ASSERT_TRUE(WexWidCompositeWexHandle(last)->FindChild("form", form));
  WexWidCompositeWexHandle(form)->FindChild("a", a);
  WexWidCompositeWexHandle(form)->FindChild("b", b);
  // Both children must have been found before their geometry is read through the handles.
  ASSERT_FALSE(a.IsNull());
  ASSERT_FALSE(b.IsNull());
  WexWidgetGeo first, second;
  WexWidCoreWexHandle(a)->GetGeometry(first);
  WexWidCoreWexHandle(b)->GetGeometry(second);
  EXPECT_EQ(0, first.X());
  // The left edge of "b" lies leftOffset to the right of the right edge of "a": if "a" starts at 0
  // and is 40 wide, "b" starts at 45. The width depends on the font, so it is measured rather than
  // fixed.
  EXPECT_EQ(first.X() + first.Width() + 5, second.X());
  EXPECT_EQ(20, second.Y());
}
} // namespace
