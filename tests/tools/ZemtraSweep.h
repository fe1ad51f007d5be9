// The failure points that the fault sweeps try, and the sizes of what they
// repeat at each. The normal build tries them as each sweep says; the
// sanitizer build, whose every run is many times slower, spreads a third as
// many over a long run of calls: what a sweep looks for depends on the road
// a failure takes (before, at or after a commit point), which the sample
// still covers.
#ifndef ZEMTRASWEEP_H
#define ZEMTRASWEEP_H

#include <algorithm>
#include <vector>

#ifdef ZEMTRA_SANITIZED
constexpr long TheSweepStep = 3;
#else
constexpr long TheSweepStep = 1;
#endif
// Whether the sweeps sample their failure points rather than try each.
constexpr bool TheSweepSamples = TheSweepStep > 1;

// How many like cases a test makes where their number is its own choice
// (the records of a load that each failure point repeats): aFull in the
// normal build, aSampled under the sanitizers.
constexpr long ZemtraSweepSize(long aFull, long aSampled)
{
  return TheSweepSamples ? aSampled : aFull;
}

// Each of the calls 1 to aEach, then about aSpread spread over the rest of
// aCalls (a third as many under the sanitizers). aEach = aCalls tries every call.
inline std::vector<long> ZemtraSweepPoints(long aCalls, long aEach, long aSpread)
{
  std::vector<long> points;
  long step = std::max(1L, aCalls / aSpread) * TheSweepStep;
  for (long call = 1; call <= aCalls; call += call < aEach ? 1 : step)
    points.push_back(call);
  return points;
}

#endif
