/*
 * Keeps a model's attribute under an aspect name and passes its value through an argument block.
 * The base class holds only the aspect and reports an error if its value methods are reached;
 * WexAttrString overrides them for text. A write there stores the text, calls Update and then has
 * the owner notify the attribute's aspect.
 */
#include "WexAttribute.h"

#include "WexCBArgs.h"
#include "WexMonitor.h"

#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_PERSISTENT_NAMES(WexAttribute, WexModel)
ORK_STORED_CLASS(WexAttrString, WexAttribute);

void WexAttribute::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexAttribute");
  WexModel::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheAspect", TheAspect);
  aDevice.EndClass();
}

void WexAttribute::SetValue(const OrkHandle&, WexCBArgs&)
{
  WexError("WexAttribute::SetValue should never be called.");
}

void WexAttribute::GetValue(WexCBArgs&)
{
  WexError("WexAttribute::GetValue should never be called.");
}

void WexAttribute::SetAspect(const OrkDString& aAspect)
{
  TheAspect = aAspect;
  Update();
}

WexId& WexAttribute::GetAspect(WexId& aOut)
{
  // Only the name is among the saved attributes, so the id is looked up from it while still
  // undefined.
  if (TheAspectId == WexIdUndefined)
    TheAspectId.SetByName(TheAspect);
  aOut = TheAspectId;
  return aOut;
}

void WexAttribute::NotifyOwner(const OrkHandle& aOwner)
{
  WexId aspect;
  WexModelOrkHandle owner = aOwner;
  owner->NotifyChanged(GetAspect(aspect));
}

void WexAttrString::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexAttrString");
  WexAttribute::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheString", TheString);
  aDevice.EndClass();
}

void WexAttrString::SetValue(const OrkHandle& aOwner, WexCBArgs& aArgs)
{
  // A block without a value 0 empties the text, because GetValue then clears its output. The new
  // text is in place before the owner notifies, so a reader called from there gets it.
  aArgs.GetValue(TheString);
  Update();
  NotifyOwner(aOwner);
}

void WexAttrString::GetValue(WexCBArgs& aArgs)
{
  aArgs.SetValue(TheString);
}
