// Temporary arrays: the everyday growable lists of strings, handles, numbers
// and pointers. One template serves every element type; the library's names
// ("<Type>OrkTmpArray") are typedefs of it (see ORK_ARRAYS in OrkSortArray.h).
#ifndef ORKTMPARRAY_H
#define ORKTMPARRAY_H

#include "OrkArrayStore.h"
#include "OrkDString.h"

struct OrkTmpArrayKind : OrkRequireStop, OrkIntSizeLimit
{
  static constexpr const char* ArrayText = "TheArray";
  static constexpr const char* ElementText = "TheArray[ n]";
  static constexpr const char* IndexText = "Index >= 0 && Index < TheArraySize";
};

template <class T>
class OrkTmpArrayOf : public OrkArrayStore<T, OrkTmpArrayKind>
{
  typedef OrkArrayStore<T, OrkTmpArrayKind> Base;

public:
  using Base::Base;
};

typedef OrkTmpArrayOf<OrkDString> OrkDStringOrkTmpArray;
typedef OrkTmpArrayOf<long> longOrkTmpArray;

#endif
