#include "WexWrpObjectProvider.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIcon.h"
#include "WexId.h"
#include "WexIdDefs.h"
#include "WexProvider.h"

#include "OrkPersProvider.h"

WEX_PROVIDER(WexWrpObjectProvider)
WEX_CALLBACK(WexWrpObjectProvider, AvailableWexObjects);
WEX_CALLBACK(WexWrpObjectProvider, AvailableOrkObjects);
WEX_CALLBACK(WexWrpObjectProvider, AvailableWexIds);
WEX_CALLBACK(WexWrpObjectProvider, AvailableIcons);
WEX_CALLBACK(WexWrpObjectProvider, SetIconSelection);
WEX_CALLBACK(WexWrpObjectProvider, IconSelected);

namespace {
void AnswerList(WexCBArgs& aArgs, void (*aNames)(OrkDStringOrkTmpArray&))
{
  OrkDStringOrkTmpArray names;
  aNames(names);
  aArgs.SetValueList(names);
}
} // namespace

WexWrpObjectProvider::WexWrpObjectProvider()
{
  WexHandle self = GetHandle();
  AddCallback(new CBWexWrpObjectProviderAvailableWexObjects(self, "WexAvailableWexObjects"));
  AddCallback(new CBWexWrpObjectProviderAvailableOrkObjects(self, "WexAvailableOrkObjects"));
  AddCallback(new CBWexWrpObjectProviderAvailableWexIds(self, "WexAvailableWexIds"));
  AddCallback(new CBWexWrpObjectProviderAvailableIcons(self, "WexAvailableIcons"));
  AddCallback(new CBWexWrpObjectProviderSetIconSelection(self, "WexSetIconSelection"));
  AddCallback(new CBWexWrpObjectProviderIconSelected(self, "WexIconSelected"));
}

void WexWrpObjectProvider::AvailableWexObjects(WexCBArgs& aArgs)
{
  AnswerList(aArgs, WexObjProvider_TypeNames);
}

void WexWrpObjectProvider::AvailableOrkObjects(WexCBArgs& aArgs)
{
  AnswerList(aArgs, OrkObjProvider_TypeNames);
}

void WexWrpObjectProvider::AvailableWexIds(WexCBArgs& aArgs)
{
  AnswerList(aArgs, WexObjProvider_IdNames);
}

void WexWrpObjectProvider::AvailableIcons(WexCBArgs& aArgs)
{
  AnswerList(aArgs, WexIconFactory::GetIconNames);
}

void WexWrpObjectProvider::SetIconSelection(WexCBArgs& aArgs)
{
  aArgs.GetValue(TheIcon);
  NotifyChanged(WexIdAspectIconChanged);
}

void WexWrpObjectProvider::IconSelected(WexCBArgs& aArgs)
{
  aArgs.SetValue(TheIcon);
}
