// The top view of a tool in a tree browser: it opens a tool for each child
// model in the browser's container (so all nodes are siblings there),
// adopts the new tools' views as its child views (so the view tree follows
// the model tree), and applies the position the layout gave it.
#ifndef WEXVIEWTREENODE_H
#define WEXVIEWTREENODE_H

#include "WexViewModelTools.h"
#include "WexWidgetGeo.h"

class WexViewTreeNode : public WexViewModelTools
{
public:
  WEX_TYPE_NAMES(WexViewTreeNode, WexViewModelTools)

  WexViewTreeNode();
  void SetGetObjectsCB(const WexCBDescr& aCallback) { SetModelsCB(aCallback); }
  // Runs inside the transaction of the browser's refresh.
  void Update() override;
  void OpenToolOnModel(OrkHandle& aModel) override;

  int NumberOfChildNodes() const;
  bool GetFirstChildNode(WexHandle& aOut) const;
  bool GetLastChildNode(WexHandle& aOut) const;
  int XPos() const { return TheGeo.X(); }
  int YPos() const { return TheGeo.Y(); }
  int Width() const { return TheGeo.Width(); }
  int Height() const { return TheGeo.Height(); }
  void SetPos(int aX, int aY);
  void SetXPos(int aX);
  void SetYPos(int aY);
  void SetSize(int aWidth, int aHeight) { TheGeo.SetSize(aHeight, aWidth); }

private:
  // The first child view that is a tree node, from the end when aFromEnd
  // is set.
  bool GetChildNode(bool aFromEnd, WexHandle& aOut) const;

  WexWidgetGeo TheGeo;
};

WEX_DECLARE_HANDLE(WexViewTreeNode, WexViewModelToolsWexHandle);

#endif
