#include "WexViewTreeBrowser.h"

#include "WexActOrgTree.h"
#include "WexAppManager.h"
#include "WexMonitor.h"
#include "WexProvider.h"

#include "OrkStorable.h"
#include "OrkTransaction.h"

WEX_PROVIDER(WexViewTreeBrowser)

// Like the composite view, the refresh brackets its reading of the models:
// it may come from a notice that holds no transaction of its own.
void WexViewTreeBrowser::Update()
{
  OrkTransaction transaction(WexGetSetupDatabase());
  if (!TheBuilt)
    BuildTree();
  WexActOrgTree layout;
  layout.SetConfig(WexTreeConfig());
  ForEachChild(layout);
}

void WexViewTreeBrowser::BuildTree()
{
  OrkHandleOrkTmpArray models;
  if (!AskModels(models))
    WexError("WexViewTreeBrowser callback %s not resolved.", static_cast<const char*>(ModelsCB().GetName()));
  if (models.Size() == 0) {
    WexError("WexViewTreeBrowser::Update( ) no root model found.");
    return;
  }
  OrkHandle root = models[0];
  OpenToolOnModel(root);
  TheBuilt = true;
}

void WexViewTreeBrowser::OpenToolOnModel(OrkHandle& aModel)
{
  WexHandle held, parent;
  GetWidget(held);
  CompositeWidget(parent);
  WexTrace(4, "WexViewTreeBrowser OpenToolOnModel: %s", aModel->ClassName());
  if (!OpenMatchingTool(aModel, held, parent))
    WexError("No legal tool found for TreeBrowser view (model %s).", aModel->ClassName());
}
