#include "OrkCmdObjProv.h"

#include "OrkAssert.h"
#include "OrkCmdObjProvKey.h"

#include <cstring>
#include <new>

namespace {
// Never freed: providers are static objects that may outlive any order of destruction.
OrkCmdProviderPtrOrkSortArray* TheProviders = nullptr;
bool TheSortedFlag = false;

// The registry ready for a lookup; null when nothing was ever registered.
OrkCmdProviderPtrOrkSortArray* SortedProviders()
{
  if (TheProviders && !TheSortedFlag) {
    TheProviders->Sort(OrkCmdObjProv_Compare);
    TheSortedFlag = true;
  }
  return TheProviders;
}
} // namespace

int OrkCmdObjProv_Compare(const void* aFirst, const void* aSecond)
{
  OrkCmdProvider* first = *static_cast<OrkCmdProvider* const*>(aFirst);
  OrkCmdProvider* second = *static_cast<OrkCmdProvider* const*>(aSecond);
  return strcmp(first->Name(), second->Name());
}

void OrkCmdObjProv_Add(OrkCmdProvider* aProvider)
{
  // Closed once sorted; this also keeps the lookup keys, themselves providers, out.
  if (TheSortedFlag)
    return;
  if (!TheProviders) {
    TheProviders = new (std::nothrow) OrkCmdProviderPtrOrkSortArray;
    OrkAssertText(TheProviders != nullptr, "TheProviders != NULL");
  }
  TheProviders->Append(aProvider);
}

int OrkCmdObjProv_Find(const char* aWord)
{
  OrkCmdProviderPtrOrkSortArray* providers = SortedProviders();
  if (!providers)
    return -1;
  OrkCmdObjProvKey key(aWord);
  OrkCmdProvider* keyPointer = &key;
  return providers->Find(&keyPointer, OrkCmdObjProv_Compare);
}

OrkCommand* OrkCmdObjProv_New(const char* aWord)
{
  int index = OrkCmdObjProv_Find(aWord);
  return index < 0 ? nullptr : (*TheProviders)[index]->New();
}

int OrkCmdObjProv_CommandNames(OrkDStringOrkTmpArray& aNames)
{
  if (!TheProviders)
    return 0;
  for (int i = 0; i < TheProviders->Size(); i++)
    aNames.Append((*TheProviders)[i]->Name());
  return TheProviders->Size();
}
