/*
 * Gives a fuzz target a clean base name under a per-process directory, which the first request
 * creates and an exit handler removes. The stop handler turns a fatal stop into a FuzzStop
 * exception, which the quiet close takes. A broken property aborts instead, so it is never taken
 * for an accepted stop.
 */
#include "FuzzScratch.h"

#include "OrkDatabase.h"
#include "OrkMonitor.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {
std::string& ScratchDir()
{
  // Never deleted, so the string still exists when the exit handler reads it.
  static std::string* dir = new std::string;
  return *dir;
}

void RemoveScratchDir()
{
  std::error_code ignored;
  std::filesystem::remove_all(ScratchDir(), ignored);
}
} // namespace

std::string FuzzScratchDatabase(const char* aName)
{
  std::string& dir = ScratchDir();
  if (dir.empty()) {
    const char* tmp = getenv("TMPDIR");
    std::filesystem::path root = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : (tmp ? tmp : "/tmp");
    dir = (root / ("zemtra-fuzz-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    atexit(RemoveScratchDir);
  }
  std::string base = dir + "/" + aName;
  // The previous input used the same name, so its files must go.
  for (const char* suffix : {".db", ".bim", ".lock", ".bim.damaged"})
    unlink((base + suffix).c_str());
  return base;
}

void FuzzQuietOutput()
{
  static bool quiet = false;
  if (!quiet && !freopen("/dev/null", "w", stdout))
    abort();
  quiet = true;
}

void FuzzThrowOnStop()
{
  OrkSetStopHandler([] { throw FuzzStop(); });
}

void FuzzCloseQuietly(OrkDatabase& aDatabase)
{
  try {
    if (aDatabase.IsOpen())
      aDatabase.Close();
  } catch (const FuzzStop&) {
  }
}

void FuzzRequire(bool aHolds, const char* aWhat, const std::string& aInput)
{
  if (aHolds)
    return;
  fprintf(stderr, "Broken: %s, input \"%s\"\n", aWhat, aInput.c_str());
  abort();
}
