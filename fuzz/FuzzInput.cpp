#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

const char* FuzzInputFile(const uint8_t* aData, size_t aSize)
{
  static std::string path;
  if (path.empty()) {
    const char* dir = getenv("TMPDIR");
    path = std::string(dir ? dir : "/tmp") + "/zemtra-fuzz-" + std::to_string(getpid()) + ".txt";
  }
  FILE* file = fopen(path.c_str(), "wb");
  if (!file)
    abort();
  if (aSize > 0 && fwrite(aData, 1, aSize, file) != aSize)
    abort();
  fclose(file);
  return path.c_str();
}

void FuzzQuietErrors(const char*, ...)
{
}
