// The benchmarks state their figures as ratios between runs of one process,
// so that a busy or a fast machine moves both sides alike. The reporter keeps
// the seconds per iteration of every run beside the usual console output;
// BenchMain runs the benchmarks and then hands it to the program's summary.
#ifndef BENCHRATIOS_H
#define BENCHRATIOS_H

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

class BenchRatioReporter : public benchmark::ConsoleReporter
{
public:
  void ReportRuns(const std::vector<Run>& aRuns) override
  {
    ConsoleReporter::ReportRuns(aRuns);
    for (const Run& run : aRuns)
      if (run.iterations > 0)
        TheSeconds[run.benchmark_name()] = run.real_accumulated_time / static_cast<double>(run.iterations);
  }

  // Seconds per iteration of the named run; 0 when it did not run.
  double Seconds(const std::string& aName) const
  {
    auto at = TheSeconds.find(aName);
    return at == TheSeconds.end() ? 0 : at->second;
  }

  // The named run's time over the base's; 0 when either did not run.
  double Ratio(const std::string& aName, const std::string& aBase) const
  {
    double base = Seconds(aBase);
    return base > 0 ? Seconds(aName) / base : 0;
  }

  // One line per work that runs as "BM_<aFirst><work>" and as
  // "BM_<aSecond><work>": the first's time over the second's. Spreads of
  // repeated runs are no times to compare.
  void PrintPairs(const std::string& aFirst, const std::string& aSecond) const
  {
    std::string first = "BM_" + aFirst;
    for (const auto& [name, seconds] : TheSeconds) {
      bool spread = name.find("_stddev") != std::string::npos || name.find("_cv") != std::string::npos;
      if (name.rfind(first, 0) != 0 || spread)
        continue;
      std::string work = name.substr(first.size());
      double other = Seconds("BM_" + aSecond + work);
      if (other > 0)
        printf("  %-40s %8.2f\n", work.c_str(), seconds / other);
    }
  }

private:
  std::map<std::string, double> TheSeconds;
};

inline int BenchMain(int argc, char** argv, const std::function<void(const BenchRatioReporter&)>& aSummary)
{
  benchmark::Initialize(&argc, argv);
  BenchRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  aSummary(reporter);
  benchmark::Shutdown();
  return 0;
}

#endif
