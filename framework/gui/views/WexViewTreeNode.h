// A view in the tree browser: a node with a position and a size, whose
// child views that are tree nodes are its subtree.
#ifndef WEXVIEWTREENODE_H
#define WEXVIEWTREENODE_H

#include "WexView.h"

class WexViewTreeNode : public WexView
{
public:
  WEX_TYPE_NAMES(WexViewTreeNode, WexView)

  int NumberOfChildNodes() const;
  bool GetFirstChildNode(WexHandle& aOut) const;
  bool GetLastChildNode(WexHandle& aOut) const;
  int XPos() const { return TheX; }
  int YPos() const { return TheY; }
  int Width() const { return TheWidth; }
  int Height() const { return TheHeight; }
  void SetPos(int aX, int aY);
  void SetXPos(int aX);
  void SetYPos(int aY);
  void SetSize(int aWidth, int aHeight);

private:
  // The child node at the index among the child nodes, from the end when
  // aFromEnd is set.
  bool GetChildNode(bool aFromEnd, WexHandle& aOut) const;

  int TheX = 0;
  int TheY = 0;
  int TheWidth = 0;
  int TheHeight = 0;
};

WEX_DECLARE_HANDLE(WexViewTreeNode, WexViewWexHandle);

// The layout parameters of the tree browser.
struct WexTreeConfig {
  int TheMaxOffset = -1;
  int TheLevelSpacing = 20;
  int TheSiblingSpacing = 10;
  int TheStartPos = 10;
  int TheStartLevelOffset = 10;
  int TheOrientation = 0;
};

#endif
