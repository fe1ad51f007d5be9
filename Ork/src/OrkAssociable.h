// A stored object that takes part in named, two-sided associations. It keeps
// one table of linked objects per association; every link is recorded on
// both sides, and deleting the object removes it from every partner.
#ifndef ORKASSOCIABLE_H
#define ORKASSOCIABLE_H

#include "OrkAssocObjs.h"
#include "OrkAssociableOrkHandle.h"
#include "OrkNameable.h"

#include <vector>

class OrkAction;

class OrkAssociable : public OrkNameable
{
  ORK_PERSISTENT_DECLARE;

public:
  // Links of a many side; a one-side partner drops its old link first.
  bool AddAssoc(const OrkAssocDescr& aDescr, OrkAssociableOrkHandle& aOther);
  // The link of a one side (a null handle removes it).
  bool SetAssoc(const OrkAssocDescr& aDescr, OrkAssociableOrkHandle& aOther);
  bool GetAssoc(const OrkAssocDescr& aDescr, OrkAssociableOrkHandle& aOut);
  bool RemoveAssoc(const OrkAssocDescr& aDescr, OrkHandle& aOther);
  bool RemoveAllAssocs(const OrkAssocDescr& aDescr);
  // One side only: the partner's inverse link is not touched.
  bool AddLink(const OrkAssocDescr& aDescr, OrkHandle& aHandle);
  bool RemoveLink(const OrkAssocDescr& aDescr, OrkHandle& aHandle);
  int NumberOfAssocs(const OrkAssocDescr& aDescr) const;
  bool GetOnIndex(int aIndex, const OrkAssocDescr& aDescr, OrkAssociableOrkHandle& aOut);
  int GetAssocs(const OrkAssocDescr& aDescr, OrkHandleOrkTmpArray& aOut);
  // The record addresses of the partners (a partner deleted in this
  // transaction still gives its own), for a walk that only compares them:
  // no handle is copied.
  void GetAssocAddresses(const OrkAssocDescr& aDescr, std::vector<long>& aOut) const;
  bool ForEachAssoc(OrkAction& aAction, const OrkAssocDescr& aDescr);
  int AssocIndex(const OrkAssocDescr& aDescr) const;
  void Destruct() override;
  void Attributes(OrkSaveDevice& aDevice) override;

private:
  void CheckDatabase(OrkHandle& aOther) const;
  OrkAssocObjs& Table(const OrkAssocDescr& aDescr);
  // Records the inverse link on the partner.
  void LinkBack(const OrkAssocDescr& aDescr, OrkHandle& aOther);

  OrkAssocObjsOrkPersArray TheAssTabs;
};

#endif
