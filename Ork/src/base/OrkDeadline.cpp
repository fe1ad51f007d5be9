/*
 * Notes the monotonic time at construction and compares the milliseconds elapsed since with the
 * bound.
 */
#include "OrkDeadline.h"

OrkDeadline::OrkDeadline(long aMilliseconds)
  : TheStart(), TheMilliseconds(aMilliseconds)
{
  clock_gettime(CLOCK_MONOTONIC, &TheStart);
}

bool OrkDeadline::HasPassed() const
{
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  // The nanosecond part may be negative: from 1.9 s to 3.1 s it gives 2000 - 800 = 1200.
  return (now.tv_sec - TheStart.tv_sec) * 1000 + (now.tv_nsec - TheStart.tv_nsec) / 1000000 >= TheMilliseconds;
}
