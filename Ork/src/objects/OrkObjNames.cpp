/*
 * Holds the (scope, name) pairs of one object in two arrays that share an index, and puts off
 * decoding them. Reading a record only sets the pairs' bytes and the database aside; Settle turns
 * them into arrays at the first use. Code that touches the arrays must call Settle first, or it
 * finds them empty.
 */
#include "OrkObjNames.h"

#include "OrkFileSave.h"
#include "OrkHot.h"
#include "OrkNameable.h"
#include "OrkRecordBytes.h"

ORK_PERSISTENT_NAMES(OrkObjNames, OrkPersistent)

namespace {
// Steps over the pairs as the two arrays write them: the count and
// addresses of the scopes, then the count and texts of the names.
template <class Bytes>
void WalkPairs(Bytes& aPairs)
{
  // Order and counts must follow what PairAttributes writes, or the bytes kept would end at the
  // wrong place.
  for (short scopes = aPairs.Short(); scopes > 0; scopes--)
    aPairs.Handle();
  for (short names = aPairs.Short(); names > 0; names--)
    aPairs.String();
}
} // namespace

int OrkObjNames::Size() const
{
  Settle();
  return TheHandles.Size();
}

void OrkObjNames::Add(OrkHandle& aScope, const char* aName)
{
  Settle();
  TheHandles.Append(aScope);
  TheNames.Append(aName);
}

void OrkObjNames::Remove(OrkHandle& aScope, const char* aName)
{
  Settle();
  for (int i = 0; i < TheHandles.Size(); i++) {
    if (!(TheHandles[i] == aScope) || TheNames[i] != aName)
      continue;
    // The last pair fills the gap, so order is not kept: removing pair 0 of 3 puts pair 2 in its
    // place and leaves two. Both arrays shrink together to keep their indexes matched.
    int last = TheHandles.Size() - 1;
    TheHandles[i] = TheHandles[last];
    TheNames[i] = TheNames[last];
    TheHandles.SetSize(last);
    TheNames.SetSize(last);
  }
}

bool OrkObjNames::GetName(OrkHandle& aScope, OrkDString& aOut)
{
  Settle();
  // With several names in one scope the lowest index wins; without a match aOut is left as it was.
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
  Settle();
  for (int i = 0; i < TheHandles.Size(); i++) {
    if (TheHandles[i].IsNull())
      continue;
    OrkNameableOrkHandle scope(TheHandles[i]);
    // This changes the scope's table, not the pairs here, so the loop's indexes stay valid.
    scope->UnnameObject(TheNames[i], aSelf);
  }
}

void OrkObjNames::Attributes(OrkSaveDevice& aDevice)
{
  Fields(aDevice);
}

template <class Device>
ORK_HOT void OrkObjNames::Fields(Device& aDevice)
{
  aDevice.BeginClass("OrkObjNames");
  OrkPersistent::Fields(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  OrkDynBuffer* record = OrkRecordBytes::RecordBeingRead(aDevice);
  if (record != nullptr) {
    OrkRecordBytes::Keep(*record, TheKeptPairs, [](auto& aPairs) { WalkPairs(aPairs); });
    TheKeptDatabase = OrkFileSave::Reading(aDevice)->Database();
    TheHandles.SetSize(0);
    TheNames.SetSize(0);
  } else {
    // Writing needs the decoded pairs. If another device restores here, older kept bytes would
    // otherwise replace the new pairs at the next use.
    Settle();
    PairAttributes(aDevice);
  }
  aDevice.EndClass();
}

template void OrkObjNames::Fields(OrkSaveDevice&);
template void OrkObjNames::Fields(OrkFileSave&);

void OrkObjNames::PairAttributes(OrkSaveDevice& aDevice)
{
  aDevice.Attribute("TheHandles", TheHandles);
  aDevice.Attribute("TheNames", TheNames);
}

void OrkObjNames::Settle() const
{
  if (TheKeptPairs.empty())
    return;
  OrkObjNames& self = const_cast<OrkObjNames&>(*this);
  OrkFileSave::ReadKept(self.TheKeptPairs, TheKeptDatabase,
                        [&](OrkSaveDevice& aDevice) { self.PairAttributes(aDevice); });
}
