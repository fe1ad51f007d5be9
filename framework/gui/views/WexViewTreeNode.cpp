/*
 * A node opens a tool for each new model its callback answers and makes the view of that tool its
 * own child, so that the views form the tree while the widgets lie side by side in one container.
 * The layout walks this tree, counting and finding children through the child node methods, and
 * stores positions in the node's geometry. Update() hands the geometry to the widget.
 */
#include "WexViewTreeNode.h"

#include "WexMonitor.h"
#include "WexProvider.h"

#include "OrkStorable.h"
#include "WexToolHost.h"
#include "WexWidCore.h"

WEX_PROVIDER(WexViewTreeNode)

WexViewTreeNode::WexViewTreeNode()
{
  // The layout reads extents from the nodes, so a node has a size before anything has been placed.
  TheGeo.SetSize(30, 80);
}

void WexViewTreeNode::Update()
{
  OrkHandleOrkTmpArray models;
  AskModels(models);
  ShowModels(models);
  WexHandle held;
  GetWidget(held);
  WexWidCoreWexHandle widget;
  widget.AssignIfOfType(held);
  // Only positive members are applied: a node stays where it is until the
  // layout has placed it.
  if (!widget.IsNull())
    widget->SetGeometry(TheGeo);
}

void WexViewTreeNode::OpenToolOnModel(OrkHandle& aModel)
{
  // The child's tool goes into the container that holds this node's tool.
  WexHandle held, parent;
  GetWidget(held);
  CompositeWidget(parent);
  if (!parent.IsNull()) {
    WexHandle container;
    parent->GetParent(container);
    if (!container.IsNull())
      parent = container;
  }
  WexTrace(4, "WexViewTreeNode OpenToolOnModel: %s", aModel->ClassName());
  if (!OpenMatchingTool(aModel, held, parent)) {
    WexError("No legal tool found for TreeNode view (model %s).", aModel->ClassName());
    return;
  }
  // The last tool must be fetched before another one opens, since the manager remembers just one.
  WexHandle tool, view, self = GetHandle();
  WexTools()->GetLastTool(tool);
  WexWidCoreWexHandle widget;
  widget.AssignIfOfType(tool);
  if (!widget.IsNull())
    widget->GetView(view);
  WexTrace(0x1000000, "ThisView %s", ClassName());
  WexTrace(0x1000000, "NewView %s", view.IsNull() ? "" : view->ClassName());
  // The widget's place in the shared container says nothing about the tree; without this link the
  // layout would not find the node below its parent.
  if (!view.IsNull())
    view->SetParent(self);
  Add(aModel, tool);
}

// Views of other widgets in the node's tool are also children and are not counted; a node with
// only such views is laid out as a leaf.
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
  // From the end, five children are tried at indexes 4, 3, 2, 1 and 0 until one is a tree node.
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

// This only stores the position; the widget moves at the node's next Update().
void WexViewTreeNode::SetPos(int aX, int aY)
{
  WexTrace(0x1000000, "SetPos( %d, %d)", aX, aY);
  TheGeo.SetPos(aX, aY);
}

// The other coordinate is kept, because the layout sets a parent's level and its centred position
// in separate calls.
void WexViewTreeNode::SetXPos(int aX)
{
  WexTrace(0x1000000, "SetXPos( %d)", aX);
  TheGeo.SetPos(aX, TheGeo.Y());
}

void WexViewTreeNode::SetYPos(int aY)
{
  WexTrace(0x1000000, "SetYPos( %d)", aY);
  TheGeo.SetPos(TheGeo.X(), aY);
}
