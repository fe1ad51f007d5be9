// The scratch databases of the fuzz targets that store and open: one
// directory per process, in memory where the system offers it (the
// database syncs every commit), and quiet output.
#ifndef FUZZSCRATCH_H
#define FUZZSCRATCH_H

#include <string>

class OrkDatabase;

// What a fatal stop throws once FuzzThrowOnStop has been called: on damaged
// input a clear stop is an accepted end of one input.
struct FuzzStop
{
};
void FuzzThrowOnStop();

// The base name of a scratch database whose files are removed.
std::string FuzzScratchDatabase(const char* aName);
// Standard output goes nowhere: the program's messages would drown the
// fuzzer's own, which go to standard error.
void FuzzQuietOutput();
// Closes the database when it is open; a fatal stop on the way is taken.
void FuzzCloseQuietly(OrkDatabase& aDatabase);
// Ends the process with a message when a property that must hold does not.
void FuzzRequire(bool aHolds, const char* aWhat, const std::string& aInput);

#endif
