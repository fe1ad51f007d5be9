// The tree browser's layout: leaves take the running position on the
// sibling axis one after another; a parent is centred on the span of its
// children, never before its first-placed child and never more than the
// maximum offset beyond it. Only the browser's own child views must all
// be tree nodes.
#ifndef WEXACTORGTREE_H
#define WEXACTORGTREE_H

#include "WexAction.h"
#include "WexTreeConfig.h"
#include "WexViewTreeNode.h"

class WexActOrgTree : public WexAction
{
public:
  void SetConfig(const WexTreeConfig& aConfig);
  bool CanExecute() override { return TheConfigured || TheRunningPos > 0; }
  bool ActionOn(WexHandle& aObject) override;
  // The next free position on the sibling axis, shared by all layouts.
  static int RunningPos() { return TheRunningPos; }

private:
  void ProcessLeaf(WexViewTreeNodeWexHandle& aNode);
  void ProcessSubTree(WexViewTreeNodeWexHandle& aNode);
  void PlaceParent(WexViewTreeNodeWexHandle& aNode);
  // The node's position on the sibling axis.
  int SiblingPos(WexViewTreeNodeWexHandle& aNode) const;
  // A node's extent on an axis is its width on x and its height on y.
  int SiblingExtent(WexViewTreeNodeWexHandle& aNode) const;
  int LevelExtent(WexViewTreeNodeWexHandle& aNode) const;
  bool AlongY() const { return TheOrientation == 0 || TheOrientation == 1; }
  bool KnownOrientation() const { return TheOrientation >= 0 && TheOrientation <= 3; }

  int TheLevelOffset = 0;
  int TheMaxOffset = 0;
  int TheLevelSpacing = 0;
  int TheSiblingSpacing = 0;
  bool TheConfigured = false;
  int TheOrientation = 0;
  // A node's tool holds widgets of its own besides its child nodes: their
  // views are passed over without a report.
  bool TheWithinNode = false;
  static int TheRunningPos;
};

#endif
