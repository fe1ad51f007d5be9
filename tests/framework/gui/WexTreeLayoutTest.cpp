#include "WexActOrgTree.h"

#include "WexTestObjects.h"

#include <gtest/gtest.h>

#include <vector>

namespace {
struct LayoutCase {
  int orientation;
  int maxOffset;
  int parentWidth;
  std::vector<int> children; // sibling positions of the children, in child order
  int parent;                // the parent's sibling position
  int running;               // the running position after the layout
};

// Three leaves of extents 30, 40 and 50 on the sibling axis and 12 on the
// level axis under one parent of extent 15 on the level axis; start position
// 10, start level offset 10, level spacing 20, sibling spacing 10. A node's
// extent is its width on x and its height on y.
const LayoutCase LayoutCases[] = {
  {0, -1, 20, {10, 50, 100}, 70, 160},
  {0, 30, 20, {10, 50, 100}, 40, 160},
  {0, 59, 20, {10, 50, 100}, 69, 160},
  {0, 60, 20, {10, 50, 100}, 70, 160},
  {0, -1, 200, {10, 50, 100}, 10, 220},
  {1, -1, 20, {120, 70, 10}, 70, 160},
  {2, -1, 20, {120, 70, 10}, 70, 160},
  {3, 30, 20, {10, 50, 100}, 40, 160},
  {3, -1, 121, {10, 50, 100}, 19, 160},
  {3, -1, 141, {10, 50, 100}, 10, 161},
};

TEST(WexActOrgTree, LeavesTakeTheRunningPositionAndParentsAreCentred)
{
  for (const LayoutCase& c : LayoutCases) {
    bool alongY = c.orientation < 2;
    // Sizes given as (sibling extent, level extent).
    auto setExtents = [alongY](WexViewTreeNodeWexHandle& aNode, int aSibling, int aLevel) {
      if (alongY)
        aNode->SetSize(aLevel, aSibling);
      else
        aNode->SetSize(aSibling, aLevel);
    };
    WexViewTreeNodeWexHandle root, parent;
    root.Create();
    parent.Create();
    setExtents(parent, c.parentWidth, 15);
    root->AddChild(parent);
    std::vector<WexViewTreeNodeWexHandle> leaves;
    for (int width : {30, 40, 50}) {
      WexViewTreeNodeWexHandle leaf;
      leaf.Create();
      setExtents(leaf, width, 12);
      parent->AddChild(leaf);
      leaves.push_back(leaf);
    }
    WexTreeConfig config;
    config.SetMaxCentreOffset(c.maxOffset);
    config.SetOrientation(c.orientation);
    WexActOrgTree layout;
    layout.SetConfig(config);
    EXPECT_TRUE(root->ForEachChild(layout));
    for (size_t i = 0; i < leaves.size(); i++) {
      EXPECT_EQ(c.children[i], alongY ? leaves[i]->YPos() : leaves[i]->XPos())
        << "orientation " << c.orientation << " child " << i;
      EXPECT_EQ(45, alongY ? leaves[i]->XPos() : leaves[i]->YPos()) << "the children's level";
    }
    EXPECT_EQ(c.parent, alongY ? parent->YPos() : parent->XPos())
      << "orientation " << c.orientation << " max " << c.maxOffset << " width " << c.parentWidth;
    EXPECT_EQ(10, alongY ? parent->XPos() : parent->YPos()) << "the parent's level";
    EXPECT_EQ(c.running, WexActOrgTree::RunningPos()) << "orientation " << c.orientation;
    root.Delete();
    WexTestFlush();
  }
}

TEST(WexActOrgTree, ObjectsThatAreNoTreeNodesAreReportedAndSkipped)
{
  WexViewTreeNodeWexHandle root, leaf;
  root.Create();
  WexTestThingWexHandle stranger;
  stranger.Create();
  root->AddChild(stranger);
  leaf.Create();
  leaf->SetSize(30, 10);
  root->AddChild(leaf);
  WexActOrgTree layout;
  layout.SetConfig(WexTreeConfig());
  testing::internal::CaptureStdout();
  EXPECT_TRUE(root->ForEachChild(layout));
  EXPECT_EQ("***ERROR: WexActOrgTree::ActionOn failed (WexTestThing)\n", testing::internal::GetCapturedStdout());
  EXPECT_EQ(10, leaf->YPos());
  root.Delete();
  WexTestFlush();
}
} // namespace
