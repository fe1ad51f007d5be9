// Temporary files and standard input for the tests of the text streams and
// the command manager.
#ifndef ORKTEXTFILETEST_H
#define ORKTEXTFILETEST_H

#include "OrkIof.h"
#include "ZemtraScratchDir.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace OrkTextFileTest {

// A fresh directory for one test, removed when the test ends.
inline std::string TempDir()
{
  return ZemtraScratchDir::ForProcess("orktext");
}

inline std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

inline void WriteFile(const std::string& path, const std::string& text)
{
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Makes a text the program's standard input, read interactively. The file
// and its directory go at once: the open stream keeps the text.
inline void FeedStdin(const std::string& text)
{
  std::string dir = TempDir();
  std::string path = dir + "/stdin.txt";
  WriteFile(path, text);
  ASSERT_NE(nullptr, freopen(path.c_str(), "r", stdin));
  unlink(path.c_str());
  rmdir(dir.c_str());
  OrkIofResetEndOfInput();
  OrkIofSetInteractive();
}

} // namespace OrkTextFileTest

#endif
