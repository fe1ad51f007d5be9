/*
 * Stores, reads and builds what the view descriptions have in common, asking the virtual
 * CallbackKey, CallbackField and NewView for the parts that differ.
 */
#include "WexDescrViewModels.h"

#include "WexTokenDefs.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_PERSISTENT_NAMES(WexDescrViewModels, WexDescrObject)

void WexDescrViewModels::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass(ClassName());
  WexDescrObject::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  // The subclass names this field, so the name differs between records: TheGetObjectCB for the
  // tree browser, TheGetObjectsCB for the tree node.
  aDevice.Attribute(CallbackField(), TheModelsCB);
  aDevice.Attribute("TheLegalTools", TheLegalTools);
  aDevice.EndClass();
}

bool WexDescrViewModels::ReadSource(QamLexStream& aStream)
{
  while (aStream.IsOk() && !WexIsTokenOf(aStream, TokEnd)) {
    OrkDString tool;
    if (IsKey(aStream, CallbackKey())) {
      TheModelsCB.ReadSource(aStream);
    } else if (IsKey(aStream, "LegalTool")) {
      ReadIdent(aStream, tool);
      if (aStream.IsOk())
        TheLegalTools.Append(tool);
    } else {
      aStream.Error("Unknown keyword.");
      return false;
    }
    aStream.Next();
  }
  // The loop also ends when the stream fails, and only this test tells that from a proper end.
  return aStream.IsOk();
}

bool WexDescrViewModels::CreateObject(WexHandle& aOut)
{
  WexViewModelToolsWexHandle view;
  // Must come first: the calls below go through the view it puts in the handle.
  NewView(view);
  view->SetModelsCB(TheModelsCB);
  for (int i = 0; i < TheLegalTools.Size(); i++)
    view->AddLegalTool(TheLegalTools[i]);
  aOut = view;
  return true;
}
