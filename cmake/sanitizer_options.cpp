// Linked into zemtra in the sanitizer build only. A set-user-id process
// may not be traced, not even by itself, so the leak checker cannot stop
// its threads: it would end the run with status 1 at its exit, before the
// program's output is written. Such a process reads no ASAN_OPTIONS either,
// so the checker is switched off here, for set-user-id runs alone.
#include <unistd.h>

extern "C" const char* __asan_default_options()
{
  return getuid() != geteuid() ? "detect_leaks=0" : "";
}
