// Shared helpers of the PostScript tests: temporary files, golden files and
// rendering through Ghostscript.
#ifndef JUPTESTSUPPORT_H
#define JUPTESTSUPPORT_H

#include "../Ork/OrkTextFileTest.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace JupTest {

using OrkTextFileTest::ReadFile;
using OrkTextFileTest::TempDir;
using OrkTextFileTest::WriteFile;

inline std::string GoldenPath(const std::string& name)
{
  return std::string(ZEMTRA_SOURCE_DIR) + "/tests/postscript/golden/" + name;
}

// Compares a text with its golden file; ZEMTRA_UPDATE_GOLDEN=1 rewrites the file instead.
inline void ExpectGolden(const std::string& name, const std::string& text)
{
  if (getenv("ZEMTRA_UPDATE_GOLDEN"))
    WriteFile(GoldenPath(name), text);
  EXPECT_EQ(ReadFile(GoldenPath(name)), text) << "golden file " << name;
}

inline int Run(const std::string& command, std::string& output)
{
  output.clear();
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe)
    return -1;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
    output.append(buffer, n);
  return pclose(pipe);
}

// Renders every page of a document to PNG files <dir>/page-N.png; a
// PostScript error fails the test.
inline void ExpectRenders(const std::string& document, const std::string& dir, int resolution = 36)
{
  std::string ps = dir + "/doc.ps";
  WriteFile(ps, document);
  std::string output;
  int status = Run("gs -q -dBATCH -dNOPAUSE -dSAFER -sPAPERSIZE=a4 -sDEVICE=png16m -r" + std::to_string(resolution) +
                     " -sOutputFile=" + dir + "/page-%d.png " + ps,
                   output);
  EXPECT_EQ(0, status) << output;
  EXPECT_EQ(std::string::npos, output.find("Error")) << output;
}

} // namespace JupTest

#endif
