// Shared helpers of the lexer and text format tests: temporary files and an
// error function that collects the lines it is given.
#ifndef QAMTESTSUPPORT_H
#define QAMTESTSUPPORT_H

#include "../Ork/OrkTextFileTest.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace QamTest {

using OrkTextFileTest::ReadFile;
using OrkTextFileTest::TempDir;

inline std::string WriteTemp(const std::string& content, const std::string& name = "input.txt")
{
  std::string path = TempDir() + "/" + name;
  OrkTextFileTest::WriteFile(path, content);
  return path;
}

// The lines given to the error function since the last Clear.
inline std::vector<std::string>& ErrorLines()
{
  static std::vector<std::string> lines;
  return lines;
}

inline void CollectError(const char* aFormat, ...)
{
  va_list args;
  va_start(args, aFormat);
  char* text = nullptr;
  if (vasprintf(&text, aFormat, args) >= 0)
    ErrorLines().push_back(text);
  free(text);
  va_end(args);
}

} // namespace QamTest

#endif
