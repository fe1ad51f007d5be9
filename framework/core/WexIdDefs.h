// The framework's own ids: aspects of change notification and the ids of
// its messages, whose texts live in the message library.
#ifndef WEXIDDEFS_H
#define WEXIDDEFS_H

#include "WexId.h"

// One line per id, in construction order.
#define WEX_ID_DEFS(X)                                                                 \
  X(WexIdAspectInitialize)                                                             \
  X(WexIdAspectDestruct)                                                               \
  X(WexIdAspectLibList)                                                                \
  X(WexIdAspectSourceFileList)                                                         \
  X(WexIdAspectTextFile)                                                               \
  X(WexIdAspectLogger)                                                                 \
  X(WexIdAspectIconChanged)                                                            \
  X(WexIdAspectPrtCmd)                                                                 \
  X(WexIdAspectPrtFile)                                                                \
  X(WexIdAspectPrtPrintToFile)                                                         \
  X(WexIdAspectPrtDocSize)                                                             \
  X(WexIdAspectPrtDocOrient)                                                           \
  X(WexIdErrInternalError)                                                             \
  X(WexIdErrUserError)                                                                 \
  X(WexIdErrCannotCreateObject)                                                        \
  X(WexIdErrLibInvalidUse)                                                             \
  X(WexIdErrLibItemNotFound)                                                           \
  X(WexIdErrLibItemNotUnique)                                                          \
  X(WexIdErrLibItemWithNoName)                                                         \
  X(WexIdErrLibItemExists)                                                             \
  X(WexIdErrNoEditorFound)                                                             \
  X(WexIdErrCannotOpenPopup)                                                           \
  X(WexIdErrCannotOpenTool)                                                            \
  X(WexIdErrToolDescrNotFound)                                                         \
  X(WexIdErrFileDoesNotExist)                                                          \
  X(WexIdErrCompileErrors)                                                             \
  X(WexIdErrCannotOpenFile)                                                            \
  X(WexIdErrAccessDenied)                                                              \
  X(WexIdWrnFileNotSaved)                                                              \
  X(WexIdInfoCompiledOk)                                                               \
  X(WexIdErrCannotPrintFile)                                                           \
  X(WexIdErrNoValidPrinter)                                                            \
  X(WexIdMsgFileSpooled)                                                               \
  X(WexIdErrChangeNotStored)                                                           \
  X(WexIdErrNoMoreChanges)                                                             \
  X(WexIdErrMayBeStoredNoMoreChanges)                                                  \
  X(WexIdErrLibFull)                                                                   \
  X(WexIdQueryFileNotSaved)                                                            \
  X(WexIdInfoUnsavedKept)                                                              \
  X(WexIdErrUnsavedNotKept)                                                            \
  X(WexIdErrCannotSaveFile)

// Applied to each entry of WEX_ID_DEFS: X(WexIdErrLibFull), for example, becomes extern const
// WexId WexIdErrLibFull; with the semicolon supplied here, since the entries have none. The extern
// matters, because a const object at namespace scope otherwise has internal linkage. A source file
// that defines an id must therefore see its declaration first, or other files fail to link against
// it.
#define WEX_DECLARE_ID(Name) extern const WexId Name;
// The # operator turns the variable's name into the id's text, so the variable WexIdErrLibFull
// carries the name "WexIdErrLibFull". Renaming the variable also renames the id: a source or
// stored model that still uses the old name gets a different id from interning. Define each id in
// one source file only, since a second definition with external linkage breaks the link.
#define WEX_DEFINE_ID(Name) const WexId Name(#Name);

// Declares the whole list, while WexIdDefs.cpp expands the same list into definitions, so a new
// entry needs no second edit. Numbers follow list order: if the counter stands at 5 when
// WexIdAspectInitialize is constructed, that id gets 5, WexIdAspectDestruct 6 and
// WexIdAspectLibList 7. An entry inserted in the middle shifts the later numbers, so compare ids
// but do not store their numbers.
WEX_ID_DEFS(WEX_DECLARE_ID)

#endif
