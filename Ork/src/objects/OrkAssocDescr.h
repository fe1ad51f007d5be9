// The description of a two-sided association: the name and kind of each
// side. Applications build theirs as static objects; since the descriptor is
// stored in every association table, its spelling must never change.
#ifndef ORKASSOCDESCR_H
#define ORKASSOCDESCR_H

#include "OrkDString.h"
#include "OrkPersistent.h"

// 0 is no kind (a default-constructed descriptor).
enum OrkAssocType { asMany = 1, asOne = 2 };

class OrkAssocDescr : public OrkPersistent
{
  ORK_PERSISTENT_DECLARE;

public:
  OrkAssocDescr();
  OrkAssocDescr(const char* aSource, OrkAssocType aSourceType, const char* aDestin, OrkAssocType aDestinType);
  OrkAssocDescr(const OrkAssocDescr& aOther);
  ~OrkAssocDescr() override;

  OrkAssocDescr& operator=(const OrkAssocDescr& aOther);
  // Descriptors are the same association when their source names are equal.
  bool operator==(const OrkAssocDescr& aOther) const { return TheSource == aOther.TheSource; }
  bool operator!=(const OrkAssocDescr& aOther) const { return !(*this == aOther); }

  OrkDString& Source(OrkDString& aOut) const;
  const OrkDString& SourceName() const { return TheSource; }
  OrkDString& Destination(OrkDString& aOut) const;
  OrkAssocType Type() const { return TheSourceType; }
  OrkAssocType DestinType() const { return TheDestinType; }
  // The same association seen from the other side.
  void Reverse(OrkAssocDescr& aOut) const;
  void Attributes(OrkSaveDevice& aDevice) override;

private:
  OrkDString TheSource;
  OrkDString TheDestin;
  OrkAssocType TheSourceType;
  OrkAssocType TheDestinType;
};

#endif
