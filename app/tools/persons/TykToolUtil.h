// What the time registration's tool windows share: statuses handed back in a callback's block, whole-day periods and
// report texts opened in the text window.
#ifndef TYKTOOLUTIL_H
#define TYKTOOLUTIL_H

#include "JupPageHeads.h"
#include "OrkDString.h"
#include "TykUtil.h"

class OrkDate;
class WexModelOrkHandle;
class WexWrp;

// The text as a whole number that fits an int, with blanks around it
// allowed; false for anything else: "12ab", "140.5", "" or letters.
bool TykWholeNumber(const OrkDString& aText, int& aOut);

// 00:00 of the date's day, and the last second of it: a period covers
// whole days, so that a time record of the last day, dated in the night of
// that day, belongs to it.
void TykStartOfDay(OrkDate& aDate);
void TykEndOfDay(OrkDate& aDate);

// A file's name typed in a window and kept in ISO-8859-1 (a text field,
// the import box), as the system names the file: the bytes typed, in the
// charset of the windows.
OrkDString TykTypedPath(const OrkDString& aName);

// "${year}${month}${date}" of a date; "*****" for an unset one.
OrkDString TykDayText(const OrkDate& aDate);

// A new text-file model with the report text under the report file name
// (nothing is written to disk) in the text window that the tool matches
// name. Needs a transaction on the time database. A report with columns
// gives their headers, which every printed page repeats.
void TykOpenReport(const OrkDString& aText, const char* aName, const char* aExtension,
                   const JupPageHeads& aHeads = JupPageHeads());
// The same under a file name as it is.
void TykOpenText(const OrkDString& aText, const OrkDString& aFileName, const JupPageHeads& aHeads = JupPageHeads());

// Binds a list window opened without a model to the library that
// aGetLibrary finds or makes.
void TykAttachLibrary(WexWrp& aWrapper, void (*aGetLibrary)(WexModelOrkHandle&));

#endif
