// OrkArray<T>: growable array of values of any type, with sorting and
// binary search. A bad index is a programming error (assertion).
#ifndef ORKARRAY_H
#define ORKARRAY_H

#include "OrkArrayStore.h"

ORK_ARRAY_KIND(OrkArrayKind, OrkAssertStop, _Array);

template <class T> using OrkArray = OrkSearchable<OrkArrayStore<T, OrkArrayKind>>;

#endif
