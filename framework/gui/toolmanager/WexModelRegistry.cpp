#include "WexModelRegistry.h"

#include "WexIdDefs.h"
#include "WexWrp.h"

void WexModelRegistry::Add(WexHandle& aWrapper, OrkHandle& aModel)
{
  ForgetDeleted();
  if (Find(aWrapper, aModel) >= 0)
    return;
  TheModels.Append(aModel);
  TheMdlWrappers.Append(aWrapper);
}

void WexModelRegistry::AddTransient(WexHandle& aWrapper, WexHandle& aModel)
{
  ForgetDeleted();
  if (FindTransient(aWrapper, aModel) >= 0)
    return;
  TheTModels.Append(aModel);
  TheTMdlWrappers.Append(aWrapper);
}

int WexModelRegistry::Find(WexHandle& aWrapper, OrkHandle& aModel) const
{
  for (int i = 0; i < TheMdlWrappers.Size(); i++)
    if (TheMdlWrappers[i] == aWrapper && TheModels[i] == aModel)
      return i;
  return -1;
}

int WexModelRegistry::FindTransient(WexHandle& aWrapper, WexHandle& aModel) const
{
  for (int i = 0; i < TheTMdlWrappers.Size(); i++)
    if (TheTMdlWrappers[i] == aWrapper && TheTModels[i] == aModel)
      return i;
  return -1;
}

bool WexModelRegistry::Remove(WexHandle& aWrapper, OrkHandle& aModel)
{
  int index = Find(aWrapper, aModel);
  if (index < 0)
    return false;
  WexRemoveAt(TheMdlWrappers, index);
  WexRemoveAt(TheModels, index);
  return true;
}

bool WexModelRegistry::RemoveTransient(WexHandle& aWrapper, WexHandle& aModel)
{
  int index = FindTransient(aWrapper, aModel);
  if (index < 0)
    return false;
  WexRemoveAt(TheTMdlWrappers, index);
  WexRemoveAt(TheTModels, index);
  return true;
}

void WexModelRegistry::RemoveWrapper(WexHandle& aWrapper)
{
  for (int i = TheMdlWrappers.Size() - 1; i >= 0; i--)
    if (TheMdlWrappers[i] == aWrapper)
      Remove(aWrapper, TheModels[i]);
}

void WexModelRegistry::RemoveModel(OrkHandle& aModel)
{
  OrkHandle model = aModel;
  for (int i = TheModels.Size() - 1; i >= 0; i--)
    if (i < TheModels.Size() && TheModels[i] == model) {
      WexRemoveAt(TheMdlWrappers, i);
      WexRemoveAt(TheModels, i);
    }
}

void WexModelRegistry::RemoveTransientModel(WexHandle& aModel)
{
  WexHandle model = aModel;
  for (int i = TheTModels.Size() - 1; i >= 0; i--)
    if (i < TheTModels.Size() && TheTModels[i] == model) {
      WexRemoveAt(TheTMdlWrappers, i);
      WexRemoveAt(TheTModels, i);
    }
}

void WexModelRegistry::ForgetDeleted()
{
  int kept = 0;
  for (int i = 0; i < TheMdlWrappers.Size(); i++)
    if (!TheMdlWrappers[i].IsNull()) {
      TheMdlWrappers[kept] = TheMdlWrappers[i];
      TheModels[kept++] = TheModels[i];
    }
  TheMdlWrappers.SetSize(kept);
  TheModels.SetSize(kept);
  kept = 0;
  for (int i = 0; i < TheTMdlWrappers.Size(); i++)
    if (!TheTMdlWrappers[i].IsNull() && !TheTModels[i].IsNull()) {
      TheTMdlWrappers[kept] = TheTMdlWrappers[i];
      TheTModels[kept++] = TheTModels[i];
    }
  TheTMdlWrappers.SetSize(kept);
  TheTModels.SetSize(kept);
}

void WexModelRegistry::ClearStored()
{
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
    WexHandleOrkTmpArray wrappers = *list;
    NotifyEach(WexIdAspectInitialize, wrappers);
  }
}
