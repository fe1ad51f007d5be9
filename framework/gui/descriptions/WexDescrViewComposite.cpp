#include "WexDescrViewComposite.h"

#include "WexTokenDefs.h"
#include "WexViewComposite.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_STORED_CLASS(WexDescrViewComposite, WexDescrObject);

void WexDescrViewComposite::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrViewComposite");
  WexDescrObject::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheGetObjectsCB", TheGetObjectsCB);
  aDevice.Attribute("TheLegalTools", TheLegalTools);
  aDevice.EndClass();
}

bool WexDescrViewComposite::ReadSource(QamLexStream& aStream)
{
  while (aStream.IsOk() && !WexIsTokenOf(aStream, TokEnd)) {
    OrkDString tool;
    if (IsKey(aStream, "GetObjectsCB")) {
      TheGetObjectsCB.ReadSource(aStream);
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
  return aStream.IsOk();
}

bool WexDescrViewComposite::CreateObject(WexHandle& aOut)
{
  WexViewCompositeWexHandle view;
  view.Create();
  view->SetGetObjectsCB(TheGetObjectsCB);
  for (int i = 0; i < TheLegalTools.Size(); i++)
    view->AddLegalTool(TheLegalTools[i]);
  aOut = view;
  return true;
}
