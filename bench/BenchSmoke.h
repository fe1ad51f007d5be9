// The smoke test of the benchmarks (tests/bench/bench_smoke_test.py) runs
// each of them once, small, with ZEMTRA_BENCH_SMOKE set: a count that only
// repeats a measured step then takes its smallest value that still runs
// every step and every check the benchmark makes.
#ifndef BENCHSMOKE_H
#define BENCHSMOKE_H

#include <cstdlib>

// aFull, or aSmoke in the smoke test's run.
inline int BenchCount(int aFull, int aSmoke)
{
  return std::getenv("ZEMTRA_BENCH_SMOKE") ? aSmoke : aFull;
}

#endif
