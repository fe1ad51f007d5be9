// Ready-made compare functions for sorting and searching arrays of
// OrkDString (both arguments point to an OrkDString).
#ifndef ORKCOMPARE_H
#define ORKCOMPARE_H

int OrkUtilCompareAscending(const void* a, const void* b);
int OrkUtilCompareDescending(const void* a, const void* b);

#endif
