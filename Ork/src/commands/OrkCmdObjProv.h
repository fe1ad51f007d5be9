// The command registry: every command provider, sorted by command word at
// the first lookup. Providers register during static initialisation; once
// the registry is sorted, further registrations are ignored.
#ifndef ORKCMDOBJPROV_H
#define ORKCMDOBJPROV_H

#include "OrkSortArray.h"

ORK_PTR_ARRAYS(OrkCmdProvider);
class OrkCommand;

void OrkCmdObjProv_Add(OrkCmdProvider* aProvider);
// A new command for the word, owned by the caller; null when no provider has it.
OrkCommand* OrkCmdObjProv_New(const char* aWord);
// Index in the sorted registry, -1 when absent.
int OrkCmdObjProv_Find(const char* aWord);
// Appends every command word in the registry's present order; their number.
int OrkCmdObjProv_CommandNames(OrkDStringOrkTmpArray& aNames);
// strcmp of the words of two providers, given as pointers to provider pointers.
int OrkCmdObjProv_Compare(const void* aFirst, const void* aSecond);

#endif
