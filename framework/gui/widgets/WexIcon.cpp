/*
 * Finds pictures by name through a shared list of provider pointers. Constructing a provider adds
 * it to the list; the first lookup, even a mere Exists or GetIconNames, sorts the list, and later
 * ones search it as it stands.
 */
#include "WexIcon.h"

#include "OrkAssert.h"
#include "OrkMonitor.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {
struct Registry {
  std::vector<WexIconProvider*> TheProviders;
  bool TheSorted = false;
};

// Made on first use: providers register from static initialisers in any
// order of units.
Registry& TheRegistry()
{
  static Registry registry;
  return registry;
}

bool ByName(const WexIconProvider* aFirst, const WexIconProvider* aSecond)
{
  // Must order names just as the search in Find does, case included.
  return strcmp(aFirst->Name(), aSecond->Name()) < 0;
}

Registry& Sorted()
{
  Registry& registry = TheRegistry();
  if (!registry.TheSorted) {
    std::sort(registry.TheProviders.begin(), registry.TheProviders.end(), ByName);
    registry.TheSorted = true;
  }
  return registry;
}

WexIconProvider* Find(const char* aName)
{
  Registry& registry = Sorted();
  auto found = std::lower_bound(registry.TheProviders.begin(), registry.TheProviders.end(), aName,
                                [](const WexIconProvider* p, const char* n) { return strcmp(p->Name(), n) < 0; });
  // The search stops at the first name not below aName: "B" among "A" and "C" gives "C", so the
  // name is compared again.
  if (found == registry.TheProviders.end() || strcmp((*found)->Name(), aName) != 0)
    return nullptr;
  return *found;
}
} // namespace

WexIconProvider::WexIconProvider()
{
  // Only the pointer is stored: Name() is still pure virtual while this base is being constructed,
  // so sorting has to wait.
  WexIconFactory::AddProvider(this);
}

void WexIconFactory::AddProvider(WexIconProvider* aProvider)
{
  Registry& registry = TheRegistry();
  // An append after sorting would break the order the binary search needs.
  if (!registry.TheSorted)
    registry.TheProviders.push_back(aProvider);
}

bool WexIconFactory::Exists(const char* aName)
{
  return Find(aName) != nullptr;
}

WexIcon* WexIconFactory::GetIcon(const char* aName)
{
  WexIconProvider* provider = Find(aName);
  if (!provider)
    OrkError("WexObjProvider; Icon of type '%s' not defined\n", aName);
  OrkAssertText(provider != nullptr, "ProvNumb >= 0");
  WexIcon* icon = provider->NewIcon();
  OrkAssertText(icon != nullptr, "Icon != NULL");
  return icon;
}

void WexIconFactory::GetIconNames(OrkDStringOrkTmpArray& aOut)
{
  // Earlier contents are dropped; names follow in strcmp order.
  aOut.SetSize(0);
  for (WexIconProvider* provider : Sorted().TheProviders)
    aOut.Append(OrkDString(provider->Name()));
}
