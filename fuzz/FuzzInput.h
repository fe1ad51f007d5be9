// The readers under test read files: each fuzz input is written to a file
// of its own process first.
#ifndef FUZZINPUT_H
#define FUZZINPUT_H

#include <cstddef>
#include <cstdint>

// The path of a file that holds exactly the given bytes.
const char* FuzzInputFile(const uint8_t* aData, size_t aSize);
// An error function that swallows what it is given.
void FuzzQuietErrors(const char* aFormat, ...);

#endif
