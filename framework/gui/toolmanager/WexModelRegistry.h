// The registrations of wrappers with the models they show, stored models
// and transient ones apart, each pair held once: a change notice for a
// model reaches every wrapper registered for it. A wrapper's deletion nulls
// its entries; they are dropped at its next registration or deletion pass.
#ifndef WEXMODELREGISTRY_H
#define WEXMODELREGISTRY_H

#include "WexArrays.h"

#include "OrkHandle.h"

class WexId;

class WexModelRegistry
{
public:
  void Add(WexHandle& aWrapper, OrkHandle& aModel);
  void AddTransient(WexHandle& aWrapper, WexHandle& aModel);
  // False when the pair was not registered.
  bool Remove(WexHandle& aWrapper, OrkHandle& aModel);
  bool RemoveTransient(WexHandle& aWrapper, WexHandle& aModel);
  void RemoveWrapper(WexHandle& aWrapper);
  void RemoveModel(OrkHandle& aModel);
  void RemoveTransientModel(WexHandle& aModel);
  // The index of the pair, or -1.
  int Find(WexHandle& aWrapper, OrkHandle& aModel) const;
  int FindTransient(WexHandle& aWrapper, WexHandle& aModel) const;
  // Forgets the registrations with stored models.
  void ClearStored();
  // Forgets the pairs whose wrapper or transient model has been deleted (a
  // deleted object's handles are null): a closed tool's wrappers leave no
  // entry for later registrations and notices to walk.
  void ForgetDeleted();
  // The pairs held, stored and transient models together.
  int Size() const { return TheMdlWrappers.Size() + TheTMdlWrappers.Size(); }

  void Notify(const WexId& aAspect, OrkHandle& aModel);
  void NotifyTransient(const WexId& aAspect, WexHandle& aModel);
  // Every registered wrapper hears the initialising aspect.
  void InitializeAll();

private:
  static void NotifyEach(const WexId& aAspect, const WexHandleOrkTmpArray& aWrappers);

  WexHandleOrkTmpArray TheMdlWrappers;
  OrkHandleOrkTmpArray TheModels;
  WexHandleOrkTmpArray TheTMdlWrappers;
  WexHandleOrkTmpArray TheTModels;
};

#endif
