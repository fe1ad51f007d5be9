// The registrations of wrappers with the models they show, stored models
// and transient ones apart, each pair held once: a change notice for a
// model reaches every wrapper registered for it.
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
