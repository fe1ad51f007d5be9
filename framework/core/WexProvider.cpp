/*
 * Keeps one table of provider pointers and makes objects from class names through it. Constructing
 * a provider appends it to the table; the first lookup sorts the table by strcmp on the class
 * names, and later ones search it in that order. Sorting also closes the table: a provider added
 * afterwards is silently dropped, so providers must be constructed before the first lookup.
 */
#include "WexProvider.h"

#include "WexObject.h"

#include "OrkMonitor.h"

#include <cstring>

namespace {
// Providers register during static initialisation, in no defined order, so
// the registry is made by the first registration and never destroyed.
struct Registry
{
  WexProviderPtrOrkSortArray* TheProviders = nullptr;
  bool TheSorted = false;
};

Registry& TheRegistry()
{
  static Registry theRegistry;
  return theRegistry;
}

// The compare functions receive pointers to the array's cells.
const WexProvider* Cell(const void* aCell)
{
  return *static_cast<const WexProviderPtr*>(aCell);
}

int CompareProviders(const void* aFirst, const void* aSecond)
{
  return strcmp(Cell(aFirst)->ClassName(), Cell(aSecond)->ClassName());
}

// The key comes bare and only the second argument is a cell; the order must match
// CompareProviders, or the search can miss names.
int CompareNameToProvider(const void* aName, const void* aProvider)
{
  return strcmp(static_cast<const char*>(aName), Cell(aProvider)->ClassName());
}

WexProviderPtrOrkSortArray& SortedProviders()
{
  Registry& registry = TheRegistry();
  if (!registry.TheProviders)
    registry.TheProviders = new WexProviderPtrOrkSortArray;
  if (!registry.TheSorted) {
    registry.TheProviders->Sort(CompareProviders);
    registry.TheSorted = true;
  }
  return *registry.TheProviders;
}
} // namespace

WexProvider::WexProvider()
{
  // Only the pointer may be stored here: the derived part is not built yet, so ClassName() cannot
  // be called, and sorting has to wait for a lookup.
  WexObjProvider_Add(this);
}

WexProvider::~WexProvider() = default;

void WexObjProvider_Add(WexProvider* aProvider)
{
  Registry& registry = TheRegistry();
  if (registry.TheSorted)
    return;
  if (!registry.TheProviders)
    registry.TheProviders = new WexProviderPtrOrkSortArray;
  OrkRequire(registry.TheProviders != nullptr, "TheProviders != NULL");
  registry.TheProviders->Append(aProvider);
}

int WexObjProvider_Find(const char* aClassName)
{
  return SortedProviders().Find(aClassName, CompareNameToProvider);
}

WexObject* WexObjProvider_New(const char* aClassName)
{
  int provNumb = WexObjProvider_Find(aClassName);
  if (provNumb < 0) {
    OrkError("WexObjProvider; Object of type '%s' not defined\n", aClassName);
    OrkRequireFailed("ProvNumb >= 0", __FILE__, __LINE__);
  }
  WexObject* object = SortedProviders()[provNumb]->New();
  OrkRequire(object != nullptr, "Object != NULL");
  return object;
}

bool WexObjProvider_Exists(const char* aClassName)
{
  return WexObjProvider_Find(aClassName) >= 0;
}

void WexObjProvider_TypeNames(OrkDStringOrkTmpArray& aOut)
{
  // Earlier content is dropped; the names come out in strcmp order, so "B" precedes "a".
  aOut.SetSize(0);
  WexProviderPtrOrkSortArray& providers = SortedProviders();
  for (int i = 0; i < providers.Size(); i++)
    aOut.Append(providers[i]->ClassName());
}
