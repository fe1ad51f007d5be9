// Files for tests: a fresh temporary directory removed at the end of the
// test, and reading or writing a whole file.
#ifndef ORKTESTFILES_H
#define ORKTESTFILES_H

#include "ZemtraScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The crash tests' rounds: how many (ZEMTRA_CRASH_ROUNDS) and the seed of
// the first (ZEMTRA_CRASH_SEED), so that soak runs side by side cover
// different rounds.
inline int OrkTestCrashRounds(int aDefault)
{
  const char* rounds = getenv("ZEMTRA_CRASH_ROUNDS");
  return rounds ? atoi(rounds) : aDefault;
}

inline unsigned OrkTestCrashSeed()
{
  const char* seed = getenv("ZEMTRA_CRASH_SEED");
  return seed ? static_cast<unsigned>(atol(seed)) : 20261214u;
}

class OrkTestTmpDir : public ZemtraScratchDir
{
public:
  OrkTestTmpDir() : ZemtraScratchDir("ork-") {}
};

inline std::string OrkTestReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void OrkTestWriteFile(const std::string& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary) << text;
}

#endif
