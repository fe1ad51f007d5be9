/*
 * Positions are given in a depth-first walk: ActionOn() sends a node without child nodes to
 * ProcessLeaf() and other nodes to ProcessSubTree(), which runs a nested action over the children
 * before PlaceParent() centres the node on them. A nested action has its own level offset but
 * shares the static running position, so a subtree starts where the one before it ended.
 * SetConfig() restarts that position and so must come before the walk.
 */
#include "WexActOrgTree.h"

#include "WexMonitor.h"

int WexActOrgTree::TheRunningPos = 0;

void WexActOrgTree::SetConfig(const WexTreeConfig& aConfig)
{
  TheRunningPos = aConfig.StartPosition();
  TheLevelOffset = aConfig.StartLevelOffset();
  TheMaxOffset = aConfig.MaxCentreOffset();
  TheLevelSpacing = aConfig.LevelSpacing();
  TheSiblingSpacing = aConfig.SiblingSpacing();
  TheOrientation = aConfig.Orientation();
  TheConfigured = true;
}

bool WexActOrgTree::ActionOn(WexHandle& aObject)
{
  WexTrace(0x1000000, "Enter ActionOn.");
  WexViewTreeNodeWexHandle node;
  node.AssignIfOfType(aObject);
  if (node.IsNull()) {
    if (!TheWithinNode)
      WexError("WexActOrgTree::ActionOn failed (%s)", aObject->ClassName());
    return true;
  }
  if (node->NumberOfChildNodes() != 0)
    ProcessSubTree(node);
  else
    ProcessLeaf(node);
  return true;
}

int WexActOrgTree::SiblingPos(WexViewTreeNodeWexHandle& aNode) const
{
  return AlongY() ? aNode->YPos() : aNode->XPos();
}

int WexActOrgTree::SiblingExtent(WexViewTreeNodeWexHandle& aNode) const
{
  return AlongY() ? aNode->Height() : aNode->Width();
}

int WexActOrgTree::LevelExtent(WexViewTreeNodeWexHandle& aNode) const
{
  return AlongY() ? aNode->Width() : aNode->Height();
}

void WexActOrgTree::ProcessLeaf(WexViewTreeNodeWexHandle& aNode)
{
  WexTrace(0x1000000, "Enter ProcessLeaf.");
  if (AlongY())
    aNode->SetPos(TheLevelOffset, TheRunningPos);
  else if (KnownOrientation())
    aNode->SetPos(TheRunningPos, TheLevelOffset);
  TheRunningPos += TheSiblingSpacing + SiblingExtent(aNode);
}

void WexActOrgTree::ProcessSubTree(WexViewTreeNodeWexHandle& aNode)
{
  WexTrace(0x1000000, "Enter ProcessSubTree.");
  // The settings are copied one by one because SetConfig() would put the shared running position
  // back to its start.
  WexActOrgTree child;
  child.TheMaxOffset = TheMaxOffset;
  child.TheLevelSpacing = TheLevelSpacing;
  child.TheSiblingSpacing = TheSiblingSpacing;
  child.TheOrientation = TheOrientation;
  // A level offset of 10, a node extent of 30 and a spacing of 20 put the children at 60.
  child.TheLevelOffset = TheLevelSpacing + TheLevelOffset + LevelExtent(aNode);
  child.TheConfigured = TheConfigured;
  child.TheWithinNode = true;
  if (TheOrientation == 0 || TheOrientation == 3)
    aNode->ForEachChild(child);
  else if (KnownOrientation())
    aNode->ForEachChildBackward(child);
  PlaceParent(aNode);
  if (!KnownOrientation())
    return;
  // A parent that reaches beyond its children pushes the running position on, or the next subtree
  // would overlap it.
  int end = SiblingPos(aNode) + TheSiblingSpacing + SiblingExtent(aNode);
  if (end >= TheRunningPos)
    TheRunningPos = end;
}

void WexActOrgTree::PlaceParent(WexViewTreeNodeWexHandle& aNode)
{
  WexHandle first, last;
  if (!aNode->GetFirstChildNode(first) || !aNode->GetLastChildNode(last)) {
    WexError("Tricky error in organizing of tree.");
    return;
  }
  // Orientations 1 and 2 place the last child first, so there it has the lowest position.
  bool forward = TheOrientation == 0 || TheOrientation == 3;
  WexViewTreeNodeWexHandle start = forward ? first : last;
  WexViewTreeNodeWexHandle end = forward ? last : first;
  if (AlongY())
    aNode->SetXPos(TheLevelOffset);
  else
    aNode->SetYPos(TheLevelOffset);
  // Integer division truncates toward zero, as the layout has always done.
  int gap = (SiblingPos(end) + SiblingExtent(end) - SiblingPos(start) - SiblingExtent(aNode)) / 2;
  // Children at 10 and 40 under a parent, each of extent 20, give a gap of 15 and the position 25;
  // a maximum offset of 5 makes it 15. A parent of extent 80 has a negative gap and stays at 10.
  int pos = SiblingPos(start);
  if (gap >= 0)
    pos += (TheMaxOffset < 0 || gap < TheMaxOffset) ? gap : TheMaxOffset;
  if (AlongY())
    aNode->SetYPos(pos);
  else
    aNode->SetXPos(pos);
}
