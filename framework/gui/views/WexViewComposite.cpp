/*
 * Update() asks for the models and has the base class compare them with the open tools; that calls
 * back OpenToolOnModel() for a new model, which records the tool it opened.
 */
#include "WexViewComposite.h"

#include "WexAppManager.h"
#include "WexMonitor.h"
#include "WexProvider.h"

#include "OrkStorable.h"
#include "OrkTransaction.h"
#include "WexSetupManager.h"
#include "WexToolHost.h"

WEX_PROVIDER(WexViewComposite)

void WexViewComposite::Update()
{
  OrkTransaction transaction(WexGetSetupDatabase());
  OrkHandleOrkTmpArray models;
  // Without a callback the list is empty, and ShowModels() then closes the tools still open.
  AskModels(models);
  ShowModels(models);
}

void WexViewComposite::OpenToolOnModel(OrkHandle& aModel)
{
  WexHandle held, parent;
  GetWidget(held);
  CompositeWidget(parent);
  WexTrace(4, "WexViewComposite OpenToolOnModel: %s", aModel->ClassName());
  if (!OpenMatchingTool(aModel, held, parent)) {
    WexError("No legal tool found for composite view (model %s).", aModel->ClassName());
    return;
  }
  WexHandle tool;
  WexTools()->GetLastTool(tool);
  Add(aModel, tool);
}
