// A set of stored objects named by handles, for the walks that ask of each
// handle of one list whether another list holds its object: each look-up
// costs the same however long the lists are. Handles are kept by database
// and record address, which name one object as long as the set lives (the
// cache holds one object per address), and null or deleted handles all as
// one key, as OrkHandle's equality has them. The set is made for one walk:
// an object deleted or a new object's address written after an insertion is
// not seen.
#ifndef ORKHANDLEKEYSET_H
#define ORKHANDLEKEYSET_H

#include "OrkHandle.h"

#include <cstddef>
#include <unordered_set>
#include <utility>

class OrkHandleKeySet
{
public:
  OrkHandleKeySet() = default;
  // The objects of every handle of the list.
  explicit OrkHandleKeySet(const OrkHandleOrkTmpArray& aHandles);

  // Adds the handle's object; false when the set held it already.
  bool Insert(const OrkHandle& aHandle);
  bool Contains(const OrkHandle& aHandle) const;

private:
  using Key = std::pair<const OrkDatabase*, long>;
  struct KeyHash {
    std::size_t operator()(const Key& aKey) const;
  };
  static Key KeyOf(const OrkHandle& aHandle);

  std::unordered_set<Key, KeyHash> TheKeys;
};

#endif
