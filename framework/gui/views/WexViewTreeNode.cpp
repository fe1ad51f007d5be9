#include "WexViewTreeNode.h"

#include "WexMonitor.h"
#include "WexProvider.h"

WEX_PROVIDER(WexViewTreeNode)

int WexViewTreeNode::NumberOfChildNodes() const
{
  int count = 0;
  for (int i = 0; i < NumberOfChildren(); i++) {
    WexHandle child;
    GetChild(i, child);
    if (!child.IsNull() && child->IsOfType("WexViewTreeNode"))
      count++;
  }
  return count;
}

bool WexViewTreeNode::GetChildNode(bool aFromEnd, WexHandle& aOut) const
{
  aOut.Release();
  int count = NumberOfChildren();
  for (int n = 0; n < count && aOut.IsNull(); n++) {
    WexHandle child;
    GetChild(aFromEnd ? count - 1 - n : n, child);
    if (!child.IsNull() && child->IsOfType("WexViewTreeNode"))
      aOut = child;
  }
  return !aOut.IsNull();
}

bool WexViewTreeNode::GetFirstChildNode(WexHandle& aOut) const
{
  return GetChildNode(false, aOut);
}

bool WexViewTreeNode::GetLastChildNode(WexHandle& aOut) const
{
  return GetChildNode(true, aOut);
}

void WexViewTreeNode::SetPos(int aX, int aY)
{
  WexTrace(0x1000000, "SetPos( %d, %d)", aX, aY);
  TheX = aX;
  TheY = aY;
}

void WexViewTreeNode::SetXPos(int aX)
{
  WexTrace(0x1000000, "SetXPos( %d)", aX);
  TheX = aX;
}

void WexViewTreeNode::SetYPos(int aY)
{
  WexTrace(0x1000000, "SetYPos( %d)", aY);
  TheY = aY;
}

void WexViewTreeNode::SetSize(int aWidth, int aHeight)
{
  TheWidth = aWidth;
  TheHeight = aHeight;
}
