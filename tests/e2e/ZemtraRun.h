// Runs the built zemtra executable for end-to-end tests: a data directory
// of its own (TYKDIR), standard input from a text, standard output and
// standard error captured, and the exit status.
#ifndef ZEMTRARUN_H
#define ZEMTRARUN_H

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

struct ZemtraResult {
  int exitStatus = -1;
  std::string out;
  std::string err;
};

class ZemtraDataDir
{
public:
  ZemtraDataDir()
  {
    const char* base = getenv("ZEMTRA_TEST_TMP");
    std::filesystem::path root = base ? base : "/tmp";
    std::filesystem::create_directories(root);
    std::string pattern = (root / "zemtra-XXXXXX").string();
    EXPECT_NE(nullptr, mkdtemp(pattern.data()));
    ThePath = pattern;
  }
  ~ZemtraDataDir() { std::filesystem::remove_all(ThePath); }
  ZemtraDataDir(const ZemtraDataDir&) = delete;
  ZemtraDataDir& operator=(const ZemtraDataDir&) = delete;

  const std::string& Path() const { return ThePath; }
  std::string File(const std::string& name) const { return ThePath + "/" + name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(File(name)); }

  // zemtra with the options (a shell word list) and the text on its input.
  ZemtraResult Run(const std::string& options, const std::string& input = "") const
  {
    std::ofstream(File(".stdin")) << input;
    std::string command = "cd '" + ThePath + "' && TYKDIR='" + ThePath + "' '" ZEMTRA_BINARY "' " +
                          options + " < .stdin > .stdout 2> .stderr";
    int status = system(command.c_str());
    ZemtraResult result;
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = Read(".stdout");
    result.err = Read(".stderr");
    return result;
  }

  // The setup database compiled from the project's setup sources, as the
  // run script prepares it.
  void PrepareSetup() const
  {
    std::string command = "TYKDIR='" + ThePath + "' '" ZEMTRA_SOURCE_DIR "/scripts/prepare-data.sh' '" ZEMTRA_BINARY "'";
    ASSERT_EQ(0, system(command.c_str()));
  }

  // PrepareSetup and a time database created by answering the question.
  void PrepareAll() const
  {
    PrepareSetup();
    ASSERT_EQ(0, Run("-cmd", "y\n").exitStatus);
  }

  std::string Read(const std::string& name) const
  {
    std::ifstream file(File(name));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

private:
  std::string ThePath;
};

#endif
