// Temporary arrays: the everyday growable lists of strings, handles, numbers
// and pointers. One template serves every element type; the library's names
// ("<Type>OrkTmpArray") are typedefs of it (see ORK_ARRAYS in OrkSortArray.h).
#ifndef ORKTMPARRAY_H
#define ORKTMPARRAY_H

#include "OrkArrayStore.h"
#include "OrkDString.h"

ORK_ARRAY_KIND(OrkTmpArrayKind, OrkRequireStop, TheArray);

template <class T> using OrkTmpArrayOf = OrkArrayStore<T, OrkTmpArrayKind>;

typedef OrkTmpArrayOf<OrkDString> OrkDStringOrkTmpArray;
typedef OrkTmpArrayOf<long> longOrkTmpArray;

#endif
