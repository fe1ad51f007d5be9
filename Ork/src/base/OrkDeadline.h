// A bound on a wait, kept on the monotonic clock: a waiter that counts its
// own pauses waits far longer than it means on a busy machine, where each
// pause ends late.
#ifndef ORKDEADLINE_H
#define ORKDEADLINE_H

#include <ctime>

class OrkDeadline
{
public:
  // The bound aMilliseconds from now.
  explicit OrkDeadline(long aMilliseconds);

  // Whether the bound has passed.
  bool HasPassed() const;

private:
  timespec TheStart;
  long TheMilliseconds;
};

#endif
