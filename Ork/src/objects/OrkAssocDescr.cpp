/*
 * Holds the names and kinds of both sides of an association and can turn them round. Comparison
 * uses the source name alone, so a table is found by that name whatever its kinds are. Attributes
 * fixes the stored order of version, names and kinds, and WalkKeptAssocTables in OrkAssociable
 * steps over the bytes in just that order.
 */
#include "OrkAssocDescr.h"

#include "OrkAssert.h"
#include "OrkSaveDevice.h"

ORK_PERSISTENT_NAMES(OrkAssocDescr, OrkPersistent)

OrkAssocDescr::OrkAssocDescr() : TheSourceType(OrkAssocType(0)), TheDestinType(OrkAssocType(0)) {}

OrkAssocDescr::OrkAssocDescr(const char* aSource, OrkAssocType aSourceType, const char* aDestin,
                             OrkAssocType aDestinType)
    : TheSource(aSource), TheDestin(aDestin), TheSourceType(aSourceType), TheDestinType(aDestinType)
{
}

// The base part starts fresh; the assignment copies only the two names and two kinds.
OrkAssocDescr::OrkAssocDescr(const OrkAssocDescr& aOther) : OrkPersistent()
{
  *this = aOther;
}

OrkAssocDescr::~OrkAssocDescr() {}

OrkAssocDescr& OrkAssocDescr::operator=(const OrkAssocDescr& aOther)
{
  TheSource = aOther.TheSource;
  TheDestin = aOther.TheDestin;
  TheSourceType = aOther.TheSourceType;
  TheDestinType = aOther.TheDestinType;
  return *this;
}

OrkDString& OrkAssocDescr::Source(OrkDString& aOut) const
{
  return aOut = TheSource;
}

OrkDString& OrkAssocDescr::Destination(OrkDString& aOut) const
{
  return aOut = TheDestin;
}

// aOut must not be this descriptor, as its source name is overwritten before it is read. For
// example, ("Project", asMany, "Member", asOne) becomes ("Member", asOne, "Project", asMany).
void OrkAssocDescr::Reverse(OrkAssocDescr& aOut) const
{
  aOut.TheSource = TheDestin;
  aOut.TheDestin = TheSource;
  aOut.TheSourceType = TheDestinType;
  aOut.TheDestinType = TheSourceType;
}

namespace {
// Kinds are stored as longs. A kind read back that is none of them (0 is
// the unset kind of a new descriptor) is damage: it is never taken in, to
// be written back on the next commit.
void KindAttribute(OrkSaveDevice& aDevice, const char* aName, OrkAssocType& aKind)
{
  // The long starts with the present kind, so the same call serves a write and a read.
  long kind = aKind;
  aDevice.Attribute(aName, kind);
  OrkAssertMsg(kind == 0 || kind == asMany || kind == asOne,
               "Damaged record: an association kind is neither one nor many");
  aKind = static_cast<OrkAssocType>(kind);
}
} // namespace

void OrkAssocDescr::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("OrkAssocDescr");
  OrkPersistent::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("*TheSource", TheSource);
  aDevice.Attribute("*TheDestin", TheDestin);
  KindAttribute(aDevice, "( OrkEnum) TheSourceType", TheSourceType);
  KindAttribute(aDevice, "( OrkEnum) TheDestinType", TheDestinType);
  aDevice.EndClass();
}
