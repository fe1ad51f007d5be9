/* Preloaded into zemtra by the web tests: the n-th fdatasync of the process
 * (ZEMTRA_SLOW_SYNC=n) waits a second and a half first, as on a busy disk. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>

int fdatasync(int descriptor)
{
  static int calls;
  int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  const char* slow = getenv("ZEMTRA_SLOW_SYNC");
  if (slow && ++calls == atoi(slow)) {
    struct timespec pause = {1, 500000000};
    while (nanosleep(&pause, &pause) != 0)
      ;
  }
  return real(descriptor);
}
