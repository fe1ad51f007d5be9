/* Preloaded into zemtra by the tests that hold a request to answering at
 * once: every wait the program makes (nanosleep, clock_nanosleep, usleep,
 * sleep) writes one byte to the descriptor ZEMTRA_WAIT_FD, which the test
 * opens on a file before it starts the program, so that the count reaches
 * it from any login and any mount, and also when the program ends without
 * running its exit handlers. The test counts the waits, not the time they
 * took, which a busy machine stretches. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

static void Count(void)
{
  const char* fd = getenv("ZEMTRA_WAIT_FD");
  if (fd) {
    ssize_t written = write(atoi(fd), "w", 1);
    (void)written;
  }
}

int nanosleep(const struct timespec* aTime, struct timespec* aLeft)
{
  static int (*real)(const struct timespec*, struct timespec*);
  if (!real)
    real = (int (*)(const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "nanosleep");
  Count();
  return real(aTime, aLeft);
}

int clock_nanosleep(clockid_t aClock, int aFlags, const struct timespec* aTime, struct timespec* aLeft)
{
  static int (*real)(clockid_t, int, const struct timespec*, struct timespec*);
  if (!real)
    real = (int (*)(clockid_t, int, const struct timespec*, struct timespec*))dlsym(RTLD_NEXT, "clock_nanosleep");
  Count();
  return real(aClock, aFlags, aTime, aLeft);
}

int usleep(useconds_t aMicroseconds)
{
  static int (*real)(useconds_t);
  if (!real)
    real = (int (*)(useconds_t))dlsym(RTLD_NEXT, "usleep");
  Count();
  return real(aMicroseconds);
}

unsigned int sleep(unsigned int aSeconds)
{
  static unsigned int (*real)(unsigned int);
  if (!real)
    real = (unsigned int (*)(unsigned int))dlsym(RTLD_NEXT, "sleep");
  Count();
  return real(aSeconds);
}
