// The tree browser's layout: leaves take the running position on the
// sibling axis one after another; a parent is centred on the span of its
// children, never before its first-placed child and never more than the
// maximum offset beyond it.
#ifndef WEXACTORGTREE_H
#define WEXACTORGTREE_H

#include "WexAction.h"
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
  bool AlongY() const { return TheOrientation == 0 || TheOrientation == 1; }
  bool KnownOrientation() const { return TheOrientation >= 0 && TheOrientation <= 3; }

  int TheLevelOffset = 0;
  int TheMaxOffset = 0;
  int TheLevelSpacing = 0;
  int TheSiblingSpacing = 0;
  bool TheConfigured = false;
  int TheOrientation = 0;
  static int TheRunningPos;
};

#endif
