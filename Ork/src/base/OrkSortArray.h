// Sorted arrays: temporary arrays with sorting and binary search by a
// caller-given compare function (registries, sorted string lists).
#ifndef ORKSORTARRAY_H
#define ORKSORTARRAY_H

#include "OrkTmpArray.h"

template <class T> using OrkSortArrayOf = OrkSearchable<OrkTmpArrayOf<T>>;

typedef OrkSortArrayOf<OrkDString> OrkDStringOrkSortArray;

// Declares <Type>OrkTmpArray and <Type>OrkSortArray.
#define ORK_ARRAYS(Type)                                  \
  typedef OrkTmpArrayOf<Type> Type##OrkTmpArray;          \
  typedef OrkSortArrayOf<Type> Type##OrkSortArray

// Declares <Class>Ptr and the arrays of it; the class need not be complete.
#define ORK_PTR_ARRAYS(Class) \
  class Class;                \
  typedef Class* Class##Ptr;  \
  ORK_ARRAYS(Class##Ptr)

#endif
