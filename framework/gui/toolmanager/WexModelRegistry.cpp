/*
 * Keeps registrations in parallel arrays, one couple for stored models and one for transient ones:
 * the same index in both arrays of a couple is one pair. ThePlaces maps a pair's key to its index
 * and is only a hint, checked against the arrays before use. Whatever moves a pair must therefore
 * change both arrays alike and note the new place.
 */
#include "WexModelRegistry.h"

#include "WexIdDefs.h"
#include "WexWrp.h"

void WexModelRegistry::Add(WexHandle& aWrapper, OrkHandle& aModel)
{
  // Comes before the search and the noting, because dropping entries shifts the places of the
  // others.
  ForgetDeletedWhenGrown();
  if (Find(aWrapper, aModel) >= 0)
    return;
  // The size before the append is the index the new pair will get: with three pairs held, 3 is
  // noted.
  Note(aWrapper, aModel, TheModels.Size());
  TheModels.Append(aModel);
  TheMdlWrappers.Append(aWrapper);
}

void WexModelRegistry::AddTransient(WexHandle& aWrapper, WexHandle& aModel)
{
  ForgetDeletedWhenGrown();
  if (FindTransient(aWrapper, aModel) >= 0)
    return;
  Note(aWrapper, aModel, TheTModels.Size());
  TheTModels.Append(aModel);
  TheTMdlWrappers.Append(aWrapper);
}

// A pair without a noted place is not held; a noted place is checked, as
// the pair may have gone or moved since (a removal moves the last pair).
template <class Model, class Models>
int WexModelRegistry::Place(const WexHandleOrkTmpArray& aWrappers, const Models& aModels, const WexHandle& aWrapper,
                            const Model& aModel) const
{
  bool keyed = !aWrapper.IsNull() && !aModel.IsNull();
  // A null wrapper or model has no key, so such a pair can be found by the search alone.
  if (keyed) {
    auto noted = ThePlaces.find(KeyOf(aWrapper, aModel));
    if (noted == ThePlaces.end())
      return -1;
    int i = noted->second;
    if (i < aWrappers.Size() && aWrappers[i] == aWrapper && aModels[i] == aModel)
      return i;
  }
  // Reached by a pair without a key or with an outdated place. A place found here is not noted
  // again, as the method is const.
  for (int i = 0; i < aWrappers.Size(); i++)
    if (aWrappers[i] == aWrapper && aModels[i] == aModel)
      return i;
  return -1;
}

int WexModelRegistry::Find(WexHandle& aWrapper, OrkHandle& aModel) const
{
  return Place(TheMdlWrappers, TheModels, aWrapper, aModel);
}

int WexModelRegistry::FindTransient(WexHandle& aWrapper, WexHandle& aModel) const
{
  return Place(TheTMdlWrappers, TheTModels, aWrapper, aModel);
}

template <class Model>
void WexModelRegistry::Note(const WexHandle& aWrapper, const Model& aModel, int aPlace)
{
  if (!aWrapper.IsNull() && !aModel.IsNull())
    ThePlaces[KeyOf(aWrapper, aModel)] = aPlace;
}

WexModelRegistry::Key WexModelRegistry::KeyOf(const WexHandle& aWrapper, const OrkHandle& aModel)
{
  return {aWrapper.operator->(), aModel.Database(), aModel.Address()};
}

WexModelRegistry::Key WexModelRegistry::KeyOf(const WexHandle& aWrapper, const WexHandle& aModel)
{
  return {aWrapper.operator->(), aModel.operator->(), -1};
}

std::size_t WexModelRegistry::KeyHash::operator()(const Key& aKey) const
{
  // Multiplying by 31 makes the order of the parts count: parts that hash to 2, 3 and 5 give 2 *
  // 31 + 3 = 65, then 65 * 31 + 5 = 2020.
  std::size_t hash = std::hash<const void*>()(aKey.wrapper);
  hash = hash * 31 + std::hash<const void*>()(aKey.model);
  return hash * 31 + std::hash<long>()(aKey.address);
}

// The last pair takes the place of the one removed.
template <class Models>
void WexModelRegistry::RemoveAt(WexHandleOrkTmpArray& aWrappers, Models& aModels, int aPlace)
{
  WexRemoveAt(aWrappers, aPlace);
  WexRemoveAt(aModels, aPlace);
  // Removing place 1 of four pairs brings pair 3 there, and 1 is noted for it; removing the last
  // pair moves nothing. The removed pair's key stays until ForgetDeleted, and Place sees through
  // it.
  if (aPlace < aWrappers.Size())
    Note(aWrappers[aPlace], aModels[aPlace], aPlace);
}

void WexModelRegistry::ForgetDeletedWhenGrown()
{
  // With 100 pairs kept at the last pass, the next one comes when a registration finds more than
  // 216 held. The full walk is thus spread over many registrations.
  if (Size() > 2 * TheSizeKept + 16)
    ForgetDeleted();
}

bool WexModelRegistry::Remove(WexHandle& aWrapper, OrkHandle& aModel)
{
  int index = Find(aWrapper, aModel);
  if (index < 0)
    return false;
  RemoveAt(TheMdlWrappers, TheModels, index);
  return true;
}

bool WexModelRegistry::RemoveTransient(WexHandle& aWrapper, WexHandle& aModel)
{
  int index = FindTransient(aWrapper, aModel);
  if (index < 0)
    return false;
  RemoveAt(TheTMdlWrappers, TheTModels, index);
  return true;
}

void WexModelRegistry::RemoveWrapper(WexHandle& aWrapper)
{
  // Goes backwards, so that the pair moved into a gap comes from a place already looked at. Only
  // pairs with stored models are removed here.
  for (int i = TheMdlWrappers.Size() - 1; i >= 0; i--)
    if (TheMdlWrappers[i] == aWrapper)
      Remove(aWrapper, TheModels[i]);
}

void WexModelRegistry::RemoveModel(OrkHandle& aModel)
{
  // A copy, so that the comparison stays the same should the caller's handle change during the
  // removals.
  OrkHandle model = aModel;
  for (int i = TheModels.Size() - 1; i >= 0; i--)
    if (i < TheModels.Size() && TheModels[i] == model)
      RemoveAt(TheMdlWrappers, TheModels, i);
}

void WexModelRegistry::RemoveTransientModel(WexHandle& aModel)
{
  WexHandle model = aModel;
  for (int i = TheTModels.Size() - 1; i >= 0; i--)
    if (i < TheTModels.Size() && TheTModels[i] == model)
      RemoveAt(TheTMdlWrappers, TheTModels, i);
}

void WexModelRegistry::ForgetDeleted()
{
  // Packs the arrays in place and in order: kept never passes i, so no unread entry is
  // overwritten. Wrappers A, null, C become A, C.
  int kept = 0;
  for (int i = 0; i < TheMdlWrappers.Size(); i++)
    if (!TheMdlWrappers[i].IsNull()) {
      TheMdlWrappers[kept] = TheMdlWrappers[i];
      TheModels[kept++] = TheModels[i];
    }
  TheMdlWrappers.SetSize(kept);
  TheModels.SetSize(kept);
  kept = 0;
  // A transient model can be deleted as well, so here either null drops the pair.
  for (int i = 0; i < TheTMdlWrappers.Size(); i++)
    if (!TheTMdlWrappers[i].IsNull() && !TheTModels[i].IsNull()) {
      TheTMdlWrappers[kept] = TheTMdlWrappers[i];
      TheTModels[kept++] = TheTModels[i];
    }
  TheTMdlWrappers.SetSize(kept);
  TheTModels.SetSize(kept);
  // Packing has shifted the places, so all are noted afresh; this also sheds the keys of removed
  // pairs.
  ThePlaces.clear();
  for (int i = 0; i < TheMdlWrappers.Size(); i++)
    Note(TheMdlWrappers[i], TheModels[i], i);
  for (int i = 0; i < TheTMdlWrappers.Size(); i++)
    Note(TheTMdlWrappers[i], TheTModels[i], i);
  TheSizeKept = Size();
}

void WexModelRegistry::ClearStored()
{
  // ThePlaces must not be cleared here: the transient pairs still need their keys, as a pair with
  // a key but no noted place counts as not held. The stored pairs' old places fail the check in
  // Place.
  TheMdlWrappers.SetSize(0);
  TheModels.SetSize(0);
}

// A wrapper may change the registrations while it is told: the walk goes
// over a snapshot, and a wrapper that has gone meanwhile is skipped.
void WexModelRegistry::NotifyEach(const WexId& aAspect, const WexHandleOrkTmpArray& aWrappers)
{
  for (int i = 0; i < aWrappers.Size(); i++) {
    WexWrpWexHandle wrapper = aWrappers[i];
    if (!wrapper.IsNull())
      wrapper->NotifyChanged(aAspect);
  }
}

void WexModelRegistry::Notify(const WexId& aAspect, OrkHandle& aModel)
{
  WexHandleOrkTmpArray wrappers;
  for (int i = 0; i < TheModels.Size(); i++)
    if (TheModels[i] == aModel && !TheMdlWrappers[i].IsNull())
      wrappers.Append(TheMdlWrappers[i]);
  NotifyEach(aAspect, wrappers);
}

void WexModelRegistry::NotifyTransient(const WexId& aAspect, WexHandle& aModel)
{
  WexHandleOrkTmpArray wrappers;
  for (int i = 0; i < TheTModels.Size(); i++)
    if (TheTModels[i] == aModel && !TheTMdlWrappers[i].IsNull())
      wrappers.Append(TheTMdlWrappers[i]);
  NotifyEach(aAspect, wrappers);
}

void WexModelRegistry::InitializeAll()
{
  for (WexHandleOrkTmpArray* list : {&TheMdlWrappers, &TheTMdlWrappers}) {
    // Copied when its turn comes, so a transient pair added while the first list is told is still
    // reached. A wrapper hears the aspect once for each of its pairs.
    WexHandleOrkTmpArray wrappers = *list;
    NotifyEach(WexIdAspectInitialize, wrappers);
  }
}
