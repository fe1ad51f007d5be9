/*
 * Reduces each handle to a pair of database pointer and record address and hashes both parts, so
 * that insertion and look-up agree on which handles name one object.
 */
#include "OrkHandleKeySet.h"

#include <functional>

OrkHandleKeySet::OrkHandleKeySet(const OrkHandleOrkTmpArray& aHandles)
{
  TheKeys.reserve(static_cast<std::size_t>(aHandles.Size()));
  for (int i = 0; i < aHandles.Size(); i++)
    Insert(aHandles[i]);
}

bool OrkHandleKeySet::Insert(const OrkHandle& aHandle)
{
  return TheKeys.insert(KeyOf(aHandle)).second;
}

bool OrkHandleKeySet::Contains(const OrkHandle& aHandle) const
{
  return TheKeys.count(KeyOf(aHandle)) > 0;
}

// Null and deleted handles share the key of no database.
OrkHandleKeySet::Key OrkHandleKeySet::KeyOf(const OrkHandle& aHandle)
{
  if (aHandle.IsNull())
    return {nullptr, 0};
  return {aHandle.Database(), aHandle.Address()};
}

std::size_t OrkHandleKeySet::KeyHash::operator()(const Key& aKey) const
{
  // The product is unsigned and simply wraps on overflow.
  return std::hash<const void*>()(aKey.first) ^ (std::hash<long>()(aKey.second) * 0x9E3779B97F4A7C15ull);
}
