// The registrations of wrappers with the models they show, stored models
// and transient ones apart, each pair held once: a change notice for a
// model reaches every wrapper registered for it. A wrapper's deletion nulls
// its entries; they are dropped at the next deletion pass, or by a
// registration once they may be as many as the entries kept before.
// Registering costs the same however many pairs are held (a window of a
// thousand rows registers each row's wrappers): each pair's place is noted
// by its key, and the list is searched only when a noted place no longer
// holds its pair.
#ifndef WEXMODELREGISTRY_H
#define WEXMODELREGISTRY_H

#include "WexArrays.h"

#include "OrkHandle.h"

#include <cstddef>
#include <unordered_map>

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
  // A pair as the wrapper's object and the model's object (a stored model
  // by its database and address); a null model has no key.
  struct Key {
    const void* wrapper;
    const void* model;
    long address;
    bool operator==(const Key& aOther) const
    {
      return wrapper == aOther.wrapper && model == aOther.model && address == aOther.address;
    }
  };
  struct KeyHash {
    std::size_t operator()(const Key& aKey) const;
  };
  static Key KeyOf(const WexHandle& aWrapper, const OrkHandle& aModel);
  static Key KeyOf(const WexHandle& aWrapper, const WexHandle& aModel);
  template <class Model, class Models>
  int Place(const WexHandleOrkTmpArray& aWrappers, const Models& aModels, const WexHandle& aWrapper,
            const Model& aModel) const;
  // Notes the pair's place, unless the wrapper or the model is null.
  template <class Model> void Note(const WexHandle& aWrapper, const Model& aModel, int aPlace);
  template <class Models> void RemoveAt(WexHandleOrkTmpArray& aWrappers, Models& aModels, int aPlace);
  // Drops the deleted entries once they may be as many as those kept.
  void ForgetDeletedWhenGrown();
  static void NotifyEach(const WexId& aAspect, const WexHandleOrkTmpArray& aWrappers);

  WexHandleOrkTmpArray TheMdlWrappers;
  OrkHandleOrkTmpArray TheModels;
  WexHandleOrkTmpArray TheTMdlWrappers;
  WexHandleOrkTmpArray TheTModels;
  // The place of each pair with a wrapper and a model, stored and
  // transient models alike (their keys differ): every pair held has its key
  // here, with its place (a pair removed may leave its key behind).
  std::unordered_map<Key, int, KeyHash> ThePlaces;
  int TheSizeKept = 0;
};

#endif
