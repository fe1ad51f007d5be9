// OrkArray<T>: growable array of values of any type, with sorting and
// binary search. A bad index is a programming error (assertion).
#ifndef ORKARRAY_H
#define ORKARRAY_H

#include "OrkArrayStore.h"

struct OrkArrayKind : OrkAssertStop, OrkIntSizeLimit
{
  static constexpr const char* ArrayText = "_Array";
  static constexpr const char* ElementText = "_Array[ n]";
  static constexpr const char* IndexText = "Index >= 0 && Index < _ArraySize";
};

template <class T>
class OrkArray : public OrkArrayStore<T, OrkArrayKind>
{
  typedef OrkArrayStore<T, OrkArrayKind> Base;

public:
  using Base::Base;
  using Base::Find;
  using Base::Sort;
};

#endif
