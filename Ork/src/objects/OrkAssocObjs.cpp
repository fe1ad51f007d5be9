/*
 * Keeps the links of one association in the order they were added and tells whether an object is
 * among them. For large tables an index of address counts rules out absent objects quickly; Add
 * and Remove adjust it, Clear and Attributes drop it. Add and Remove change this side only, while
 * DiscardAll goes through the partners, whose RemoveAssoc also takes the entry out of this table.
 */
#include "OrkAssocObjs.h"

#include "OrkActDiscDstAss.h"
#include "OrkAssert.h"

ORK_PERSISTENT_NAMES(OrkAssocObjs, OrkPersistent)

namespace {
// Below this size a plain walk is as fast as keeping the index.
const int TheIndexedSize = 32;
} // namespace

// Takes duplicates without a check; AddAssoc asks Contains beforehand.
bool OrkAssocObjs::Add(OrkHandle& aHandle)
{
  Indexed(aHandle.Address(), 1);
  return TheAssObjs.Append(aHandle);
}

void OrkAssocObjs::BuildIndex()
{
  if (TheIndexed)
    return;
  // Counts, not flags: an address linked twice goes from 2 to 1 on a removal and is still found.
  for (int i = 0; i < TheAssObjs.Size(); i++)
    TheIndex[TheAssObjs[i].Address()]++;
  TheIndexed = true;
}

void OrkAssocObjs::Indexed(long aAddress, int aDelta)
{
  if (TheIndexed)
    TheIndex[aAddress] += aDelta;
}

void OrkAssocObjs::ForgetIndex()
{
  // BuildIndex adds to the counts it finds, so a leftover 1 would become 2.
  TheIndex.clear();
  TheIndexed = false;
}

bool OrkAssocObjs::Remove(OrkHandle& aHandle)
{
  int size = TheAssObjs.Size();
  for (int i = 0; i < size; i++) {
    if (TheAssObjs[i] == aHandle) {
      // Must come before the shift, which overwrites this entry with the next one.
      Indexed(TheAssObjs[i].Address(), -1);
      for (int j = i + 1; j < size; j++)
        TheAssObjs[j - 1] = TheAssObjs[j];
      TheAssObjs.SetSize(size - 1);
      return true;
    }
  }
  return false;
}

bool OrkAssocObjs::Contains(OrkHandle& aHandle)
{
  // A live object is linked only under its own address; the walk below
  // still decides, since a deleted object's address may have been reused.
  if (TheAssObjs.Size() >= TheIndexedSize && !aHandle.IsNull()) {
    BuildIndex();
    auto at = TheIndex.find(aHandle.Address());
    // Removing the last link leaves a count of 0 in the map, so 0 means absent too.
    if (at == TheIndex.end() || at->second == 0)
      return false;
  }
  for (int i = 0; i < TheAssObjs.Size(); i++) {
    if (TheAssObjs[i] == aHandle)
      return true;
  }
  return false;
}

// An index past the end leaves aOut null and returns false.
bool OrkAssocObjs::GetOnIndex(int aIndex, OrkAssociableOrkHandle& aOut)
{
  OrkAssertText(aIndex >= 0, "Index >= 0");
  aOut.Release();
  if (aIndex < TheAssObjs.Size())
    aOut = TheAssObjs[aIndex];
  return !aOut.IsNull();
}

bool OrkAssocObjs::ForEach(OrkAction& aAction)
{
  // The walk is over the live table: if an action removed A from A, B, C, B would move to 0 and be
  // skipped.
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
  ForgetIndex();
  TheAssObjs.SetSize(0);
  return true;
}

void OrkAssocObjs::Attributes(OrkSaveDevice& aDevice)
{
  // A read may replace the links, and the old counts would no longer match them.
  ForgetIndex();
  aDevice.BeginClass("OrkAssocObjs");
  OrkPersistent::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheAssocDescr", TheAssocDescr);
  aDevice.Attribute("TheAssObjs", TheAssObjs);
  aDevice.EndClass();
}
