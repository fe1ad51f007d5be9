// One association table of an object: its descriptor and the linked objects
// in the order they were added.
#ifndef ORKASSOCOBJS_H
#define ORKASSOCOBJS_H

#include "OrkAssocDescr.h"
#include "OrkAssociableOrkHandle.h"
#include "OrkPersArray.h"

#include <unordered_map>

class OrkAction;

class OrkAssocObjs : public OrkPersistent
{
  ORK_PERSISTENT_DECLARE;

public:
  void SetDescr(const OrkAssocDescr& aDescr) { TheAssocDescr = aDescr; }
  const OrkAssocDescr& Descr() const { return TheAssocDescr; }
  bool Add(OrkHandle& aHandle);
  // Removes the first link to the object; the later ones move up.
  bool Remove(OrkHandle& aHandle);
  bool Contains(OrkHandle& aHandle);
  bool GetOnIndex(int aIndex, OrkAssociableOrkHandle& aOut);
  bool ForEach(OrkAction& aAction);
  // Every linked object drops its inverse link to aSelf (and so leaves this table).
  bool DiscardAll(OrkHandle& aSelf);
  bool Clear();
  int Size() const { return TheAssObjs.Size(); }
  const OrkHandle& operator[](int aIndex) const { return TheAssObjs[aIndex]; }
  void Attributes(OrkSaveDevice& aDevice) override;

private:
  // Counts of the linked addresses, built by the first Contains on a large
  // table, so that linking many objects does not compare every pair.
  void BuildIndex();
  void Indexed(long aAddress, int aDelta);
  void ForgetIndex();

  OrkAssocDescr TheAssocDescr;
  OrkHandleOrkPersArray TheAssObjs;
  std::unordered_map<long, int> TheIndex;
  bool TheIndexed = false;
};

ORK_PERS_ARRAY(OrkAssocObjs);

#endif
