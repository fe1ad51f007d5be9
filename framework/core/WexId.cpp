#include "WexId.h"

#include "OrkHot.h"
#include "OrkMonitor.h"

#include <cstring>

namespace {
// Ids register during static initialisation, in no defined order, so the
// registry, the counter and the undefined id are made on first use and never
// destroyed.
struct IdRegistry
{
  WexIdPtrOrkSortArray TheIds;
  bool TheSorted = false;
  int TheCounter = 0;
};

IdRegistry& Registry()
{
  static IdRegistry* theRegistry = new IdRegistry;
  return *theRegistry;
}

const WexId& UndefinedId()
{
  static const WexId* theUndefined = new WexId("WexIdUndefined");
  return *theUndefined;
}

const WexId* Cell(const void* aCell)
{
  return *static_cast<const WexIdPtr*>(aCell);
}

int CompareIds(const void* aFirst, const void* aSecond)
{
  return strcmp(Cell(aFirst)->GetName(), Cell(aSecond)->GetName());
}

int CompareNameToId(const void* aName, const void* aId)
{
  return strcmp(static_cast<const char*>(aName), Cell(aId)->GetName());
}

WexIdPtrOrkSortArray& SortedIds()
{
  UndefinedId();
  IdRegistry& registry = Registry();
  if (!registry.TheSorted) {
    registry.TheIds.Sort(CompareIds);
    registry.TheSorted = true;
  }
  return registry.TheIds;
}
} // namespace

const WexId WexIdUndefined(UndefinedId());

WexId::WexId() : WexId(UndefinedId()) {}

WexId::WexId(const char* aName) : TheNumber(Registry().TheCounter++), TheName(aName)
{
  WexObjProvider_AddId(this);
}

WexId::WexId(const WexId& aOther) : TheNumber(aOther.TheNumber), TheName(aOther.TheName) {}

WexId::~WexId() = default;

OrkDString& WexId::CopyName(OrkDString& aOut) const
{
  aOut = TheName;
  return aOut;
}

const char* WexId::GetName() const
{
  return TheName;
}

// A number is given once, with its name: an id of the same number holds the
// name already (every model read from a record is reset to the undefined id).
ORK_HOT WexId& WexId::operator=(const WexId& aOther)
{
  if (TheNumber == aOther.TheNumber)
    return *this;
  TheNumber = aOther.TheNumber;
  TheName = aOther.TheName;
  return *this;
}

WexId& WexId::SetByName(const char* aName)
{
  if (!WexObjProvider_InternId(*this, aName))
    *this = UndefinedId();
  return *this;
}

void WexObjProvider_AddId(WexId* aId)
{
  IdRegistry& registry = Registry();
  if (registry.TheSorted)
    return;
  registry.TheIds.Append(aId);
}

bool WexObjProvider_InternId(WexId& aOut, const char* aName)
{
  WexIdPtrOrkSortArray& ids = SortedIds();
  int found = ids.Find(aName, CompareNameToId);
  if (found >= 0) {
    aOut = *ids[found];
    return true;
  }
  // Unsorted again, so that the new id registers itself; it lives until the
  // program ends, and every later interning of the name finds it.
  Registry().TheSorted = false;
  aOut = *new WexId(aName);
  return true;
}

void WexObjProvider_IdNames(OrkDStringOrkTmpArray& aOut)
{
  aOut.SetSize(0);
  WexIdPtrOrkSortArray& ids = SortedIds();
  for (int i = 0; i < ids.Size(); i++)
    aOut.Append(ids[i]->GetName());
}
