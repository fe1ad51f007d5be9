/*
 * Writes fuzz input to a per-process file in the temporary directory and returns its path. The
 * name is built on the first call and reused, so a later input replaces the earlier one.
 */
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {
std::string& InputPath()
{
  // The string is left allocated on purpose of lifetime: the exit handler still reads it.
  static std::string* path = new std::string;
  return *path;
}

// The file goes with the run: a run leaves nothing in the temporary directory.
void RemoveInputFile()
{
  unlink(InputPath().c_str());
}
} // namespace

const char* FuzzInputFile(const uint8_t* aData, size_t aSize)
{
  std::string& path = InputPath();
  if (path.empty()) {
    const char* dir = getenv("TMPDIR");
    path = std::string(dir ? dir : "/tmp") + "/zemtra-fuzz-" + std::to_string(getpid()) + ".txt";
    atexit(RemoveInputFile);
  }
  FILE* file = fopen(path.c_str(), "wb");
  if (!file)
    abort();
  // An empty input skips fwrite and leaves an empty file. A short write aborts, so no reader sees
  // partial input.
  if (aSize > 0 && fwrite(aData, 1, aSize, file) != aSize)
    abort();
  fclose(file);
  return path.c_str();
}

void FuzzQuietErrors(const char*, ...)
{
}
