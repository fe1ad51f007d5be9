// The tests' scratch directories. Each is made under the tests' scratch
// root, ZEMTRA_TEST_TMP (/tmp when unset), which the test script finds
// empty after the run or fails naming what was left.
#ifndef ZEMTRASCRATCHDIR_H
#define ZEMTRASCRATCHDIR_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// A fresh directory named after aPrefix, removed with everything in it when
// the object goes. A child forked by a test removes nothing of its parent's.
class ZemtraScratchDir
{
public:
  explicit ZemtraScratchDir(const std::string& aPrefix = "zemtra-") : TheOwner(getpid())
  {
    const char* base = getenv("ZEMTRA_TEST_TMP");
    std::filesystem::path root = base ? base : "/tmp";
    std::filesystem::create_directories(root);
    std::string pattern = (root / (aPrefix + "XXXXXX")).string();
    EXPECT_NE(nullptr, mkdtemp(pattern.data())) << pattern;
    ThePath = pattern;
  }
  ~ZemtraScratchDir()
  {
    std::error_code ignored;
    if (getpid() == TheOwner)
      std::filesystem::remove_all(ThePath, ignored);
  }
  ZemtraScratchDir(const ZemtraScratchDir&) = delete;
  ZemtraScratchDir& operator=(const ZemtraScratchDir&) = delete;

  const std::string& Path() const { return ThePath; }
  std::string File(const std::string& aName) const { return ThePath + "/" + aName; }

  // A fresh directory that stays until the test process ends.
  static std::string ForProcess(const std::string& aPrefix)
  {
    static std::vector<std::unique_ptr<ZemtraScratchDir>> made;
    made.push_back(std::make_unique<ZemtraScratchDir>(aPrefix));
    return made.back()->Path();
  }

private:
  pid_t TheOwner;
  std::string ThePath;
};

#endif
