/*
 * Answers list requests with names supplied by the object providers and the icon factory, and
 * remembers one picked icon. The list methods pass a name-filling function to AnswerList, which
 * puts the result into the argument block. The picked icon travels through TheIcon, written by
 * SetIconSelection and read by IconSelected.
 */
#include "WexWrpObjectProvider.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIcon.h"
#include "WexId.h"
#include "WexIdDefs.h"
#include "WexProvider.h"

#include "OrkPersProvider.h"

WEX_PROVIDER(WexWrpObjectProvider)

namespace {
// The source is a plain function pointer, so a new list needs a free or static function that fills
// the array.
void AnswerList(WexCBArgs& aArgs, void (*aNames)(OrkDStringOrkTmpArray&))
{
  OrkDStringOrkTmpArray names;
  aNames(names);
  aArgs.SetValueList(names);
}
} // namespace

WexWrpObjectProvider::WexWrpObjectProvider()
{
  WEX_CALLBACKS(WexWrpObjectProvider,
    WEX_ON("WexAvailableWexObjects", AvailableWexObjects),
    WEX_ON("WexAvailableOrkObjects", AvailableOrkObjects),
    WEX_ON("WexAvailableWexIds", AvailableWexIds),
    WEX_ON("WexAvailableIcons", AvailableIcons),
    WEX_ON("WexSetIconSelection", SetIconSelection),
    WEX_ON("WexIconSelected", IconSelected));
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
  // The icon is stored before the notice goes out: a view that asks IconSelected in response must
  // get the new name.
  NotifyChanged(WexIdAspectIconChanged);
}

void WexWrpObjectProvider::IconSelected(WexCBArgs& aArgs)
{
  aArgs.SetValue(TheIcon);
}
