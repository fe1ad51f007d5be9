/*
 * Records the names that scopes hold for an object, so that RemoveFromScopes can make each scope
 * drop them. A pair is joined only by its index, so every change must be made to both arrays
 * alike.
 */
#include "OrkObjNames.h"

#include "OrkNameable.h"

ORK_PERSISTENT_NAMES(OrkObjNames, OrkPersistent)

void OrkObjNames::Add(OrkHandle& aScope, const char* aName)
{
  TheHandles.Append(aScope);
  TheNames.Append(aName);
}

void OrkObjNames::Remove(OrkHandle& aScope, const char* aName)
{
  for (int i = 0; i < TheHandles.Size(); i++) {
    if (!(TheHandles[i] == aScope) || TheNames[i] != aName)
      continue;
    int last = TheHandles.Size() - 1;
    // The last pair fills the gap, so order is not kept: removing the first of A, B, C leaves C,
    // B.
    TheHandles[i] = TheHandles[last];
    TheNames[i] = TheNames[last];
    TheHandles.SetSize(last);
    TheNames.SetSize(last);
  }
}

bool OrkObjNames::GetName(OrkHandle& aScope, OrkDString& aOut)
{
  for (int i = 0; i < TheHandles.Size(); i++) {
    if (TheHandles[i] == aScope) {
      aOut = TheNames[i];
      return true;
    }
  }
  return false;
}

void OrkObjNames::RemoveFromScopes(OrkHandle& aSelf)
{
  for (int i = 0; i < TheHandles.Size(); i++) {
    if (TheHandles[i].IsNull())
      continue;
    OrkNameableOrkHandle scope(TheHandles[i]);
    scope->UnnameObject(TheNames[i], aSelf);
  }
}

void OrkObjNames::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("OrkObjNames");
  OrkPersistent::Attributes(aDevice);
  short version = 0;
  // The version is not examined, but it holds a position in the record that reading and writing
  // must share.
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheHandles", TheHandles);
  aDevice.Attribute("TheNames", TheNames);
  aDevice.EndClass();
}
