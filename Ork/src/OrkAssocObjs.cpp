/*
 * Holds the handles linked under one association descriptor, in the order they were added. Add
 * appends without a search, while Remove and Contains scan by handle equality. DiscardAll hands
 * each partner to an action that knows the descriptor and the source, whereas Clear just empties
 * the table. Attributes passes descriptor and links to the save device.
 */
#include "OrkAssocObjs.h"

#include "OrkActDiscDstAss.h"
#include "OrkAssert.h"

ORK_PERSISTENT_NAMES(OrkAssocObjs, OrkPersistent)

bool OrkAssocObjs::Add(OrkHandle& aHandle)
{
  return TheAssObjs.Append(aHandle);
}

bool OrkAssocObjs::Remove(OrkHandle& aHandle)
{
  int size = TheAssObjs.Size();
  for (int i = 0; i < size; i++) {
    if (TheAssObjs[i] == aHandle) {
      // Closes the gap so the order stays: with four links and i = 1, entries 2 and 3 move to 1
      // and 2, and the size becomes 3. Only the first match goes.
      for (int j = i + 1; j < size; j++)
        TheAssObjs[j - 1] = TheAssObjs[j];
      TheAssObjs.SetSize(size - 1);
      return true;
    }
  }
  return false;
}

bool OrkAssocObjs::Contains(OrkHandle& aHandle) const
{
  for (int i = 0; i < TheAssObjs.Size(); i++) {
    if (TheAssObjs[i] == aHandle)
      return true;
  }
  return false;
}

bool OrkAssocObjs::GetOnIndex(int aIndex, OrkAssociableOrkHandle& aOut)
{
  OrkAssertText(aIndex >= 0, "Index >= 0");
  // Released first, so an index past the end leaves a null handle and returns false.
  aOut.Release();
  if (aIndex < TheAssObjs.Size())
    aOut = TheAssObjs[aIndex];
  return !aOut.IsNull();
}

bool OrkAssocObjs::ForEach(OrkAction& aAction)
{
  for (int i = 0; i < TheAssObjs.Size(); i++) {
    OrkAssociableOrkHandle object(TheAssObjs[i]);
    aAction.Execute(object);
  }
  return true;
}

// Walks a copy of the links: each step shrinks the table itself.
bool OrkAssocObjs::DiscardAll(OrkHandle& aSelf)
{
  OrkActDiscDstAss action;
  action.SetDescr(TheAssocDescr);
  action.SetSource(aSelf);
  OrkHandleOrkTmpArray partners;
  for (int i = 0; i < TheAssObjs.Size(); i++)
    partners.Append(TheAssObjs[i]);
  for (int i = 0; i < partners.Size(); i++) {
    if (!partners[i].IsNull())
      action.Execute(partners[i]);
  }
  return true;
}

bool OrkAssocObjs::Clear()
{
  TheAssObjs.SetSize(0);
  return true;
}

void OrkAssocObjs::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("OrkAssocObjs");
  OrkPersistent::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheAssocDescr", TheAssocDescr);
  aDevice.Attribute("TheAssObjs", TheAssObjs);
  aDevice.EndClass();
}
