/*
 * Keeps one program-wide list of providers and makes objects from them by class name. Providers
 * join and leave through their constructor and destructor, which only mark the list unsorted; the
 * next lookup or listing sorts it, drops repeated names and rebuilds the index. A position from
 * OrkObjProvider_Find therefore holds only until the list next changes.
 */
#include "OrkPersProvider.h"

#include "OrkAssert.h"
#include "OrkMonitor.h"
#include "OrkPersistent.h"

#include <algorithm>
#include <memory>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

struct OrkProviderRegistry
{
  // The pointers are not owned: each provider takes itself out when it is destroyed.
  std::vector<OrkPersProvider*> TheProviders;
  // The index of each provider by name, made with the sorting: restoring a
  // record looks its class up by name.
  std::unordered_map<std::string_view, int> TheIndex;
  bool TheSorted = false;
};

// Never destroyed: static providers may leave it during program exit.
OrkProviderRegistry& Registry()
{
  // Made at the first call, so static providers can register whatever order the source files are
  // initialised in.
  static OrkProviderRegistry* registry = new OrkProviderRegistry;
  return *registry;
}

bool NameLess(const OrkPersProvider* a, const OrkPersProvider* b)
{
  return strcmp(a->ClassName(), b->ClassName()) < 0;
}

// Sorts by name (registration order among equal names) and drops later
// registrations of a name already taken, with a warning.
void SortRegistry()
{
  OrkProviderRegistry& registry = Registry();
  if (registry.TheSorted)
    return;
  std::vector<OrkPersProvider*>& providers = registry.TheProviders;
  // Registering B, A and a second B gives A, B, B and then A, B with the first B kept. The dropped
  // one does not come back if the kept one is removed later.
  std::stable_sort(providers.begin(), providers.end(), NameLess);
  auto same = [](const OrkPersProvider* a, const OrkPersProvider* b) {
    bool equal = strcmp(a->ClassName(), b->ClassName()) == 0;
    if (equal)
      OrkWarning("Provider of class '%s' registered twice, the first one is kept\n", b->ClassName());
    return equal;
  };
  providers.erase(std::unique(providers.begin(), providers.end(), same), providers.end());
  // The keys are views of the providers' own name texts, which must stay in place while the index
  // is used. Positions are taken after the erase, which shifts them.
  registry.TheIndex.clear();
  for (size_t i = 0; i < providers.size(); i++)
    registry.TheIndex.emplace(providers[i]->ClassName(), static_cast<int>(i));
  registry.TheSorted = true;
}

} // namespace

OrkPersProvider::OrkPersProvider()
{
  OrkObjProvider_Add(this);
}

OrkPersProvider::~OrkPersProvider()
{
  OrkObjProvider_Remove(this);
}

void OrkObjProvider_Add(OrkPersProvider* aProvider)
{
  // This runs inside the base constructor, before a derived provider is complete, so only the
  // pointer is stored and nothing is called on it.
  Registry().TheProviders.push_back(aProvider);
  Registry().TheSorted = false;
}

void OrkObjProvider_Remove(OrkPersProvider* aProvider)
{
  std::vector<OrkPersProvider*>& providers = Registry().TheProviders;
  // A provider already dropped as a duplicate is not found, and nothing is erased.
  providers.erase(std::remove(providers.begin(), providers.end(), aProvider), providers.end());
  Registry().TheSorted = false;
}

int OrkObjProvider_Find(const char* aType)
{
  SortRegistry();
  const std::unordered_map<std::string_view, int>& index = Registry().TheIndex;
  auto at = index.find(aType);
  return at == index.end() ? -1 : at->second;
}

bool OrkObjProvider_Exists(const char* aType)
{
  return OrkObjProvider_Find(aType) >= 0;
}

OrkStorable* OrkObjProvider_New(const char* aType)
{
  int provNumb = OrkObjProvider_Find(aType);
  if (provNumb < 0) {
    OrkError("OrkObjProvider; Object of type '%s' not defined\n", aType);
    OrkAssertText(false, "ProvNumb >= 0");
  }
  OrkStorable* object = Registry().TheProviders[provNumb]->New();
  OrkAssertText(object != nullptr, "anObj != NULL");
  return object;
}

OrkStorable* OrkObjProvider_NewOfType(const char* aType)
{
  if (OrkObjProvider_Exists(aType))
    return OrkObjProvider_New(aType);
  SortRegistry();
  // Without an exact match, the first provider in name order whose object accepts the type wins.
  // Each try makes a real object, which is deleted again unless it fits.
  for (OrkPersProvider* provider : Registry().TheProviders) {
    std::unique_ptr<OrkStorable> object(provider->New());
    if (object != nullptr && object->IsOfType(aType))
      return object.release();
  }
  return nullptr;
}

void OrkObjProvider_TypeNames(OrkDStringOrkTmpArray& aNames)
{
  SortRegistry();
  aNames.SetSize(0);
  for (const OrkPersProvider* provider : Registry().TheProviders)
    aNames.Append(provider->ClassName());
}
