#include "WexDescrXmForm.h"

#include "WexTokenDefs.h"
#include "WexWidCore.h"
#include "WexWidgetResources.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "QamLexStream.h"

ORK_STORED_CLASS(WexDescrXmForm, WexDescrComposite);
ORK_STORED_CLASS(WexDescrXmLabel, WexDescrCore);

void WexCreateDescribedWidget(WexDescrCore& aDescr, const char* aWidgetType, WexHandle& aParent,
                              WexHandle& aOut)
{
  WexWidgetResources resources;
  aDescr.FillResources(resources);
  OrkDString name;
  aDescr.GetWidgetName(name);
  WexWidCoreWexHandle widget;
  widget.Create(aWidgetType);
  widget->Initiate(name, aParent, resources);
  if (widget->GetWidget() == nullptr) {
    widget.Delete();
    aOut.Release();
    return;
  }
  aOut = widget;
}

void WexDescrXmForm::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmForm");
  WexDescrComposite::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.EndClass();
}

void WexDescrXmForm::Create(WexHandle& aParent, WexHandle& aOut)
{
  WexCreateDescribedWidget(*this, "WexWidXmForm", aParent, aOut);
  if (aOut.IsNull())
    return;
  InitWidget(aOut);
  CreateChildren(aOut);
}

void WexDescrXmLabel::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexDescrXmLabel");
  WexDescrCore::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheLabel", TheLabel);
  aDevice.EndClass();
}

bool WexDescrXmLabel::ReadSource(QamLexStream& aStream)
{
  bool read = false;
  for (;;) {
    read = WexDescrCore::ReadSource(aStream) || read;
    if (!IsKey(aStream, "labelString"))
      return read;
    ReadString(aStream, TheLabel);
    read = true;
    aStream.Next();
  }
}

void WexDescrXmLabel::Create(WexHandle& aParent, WexHandle& aOut)
{
  WexCreateDescribedWidget(*this, "WexWidXmLabel", aParent, aOut);
}

void WexDescrXmLabel::FillResources(WexWidgetResources& aResources)
{
  WexDescrCore::FillResources(aResources);
  if (!TheLabel.IsEmpty())
    aResources.AddXmString(XmNlabelString, TheLabel);
}
