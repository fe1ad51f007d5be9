// The data directory that most end-to-end tests start from is made once for
// a run of the suite and each test copies it: the copy holds what a test
// would have made itself.
#include "ZemtraRun.h"

#include <algorithm>
#include <filesystem>
#include <vector>

using ::testing::HasSubstr;

namespace {
std::string Dump(const ZemtraDataDir& aDir)
{
  ZemtraResult dumped = aDir.Run("-cmd", "dump all.dmp\nlp\n");
  EXPECT_EQ(0, dumped.exitStatus) << dumped.out << dumped.err;
  EXPECT_EQ("", ZemtraReasonOfFailure(dumped.out)) << dumped.out;
  return ZemtraDumpBody(aDir.File("all.dmp"));
}

// The data files, without the test's own input and output.
std::vector<std::string> Files(const ZemtraDataDir& aDir)
{
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(aDir.Path()))
    if (entry.path().filename().string()[0] != '.')
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
} // namespace

// With ZEMTRA_E2E_FIXTURE_MAKE set (e2e.fixture_make) the directory made
// here is also left in the directory it names, for the tests to copy.
TEST(ZemtraDataFixture, ACopyHoldsWhatATestMakes)
{
  ZemtraDataDir made;
  made.MakeAll();
  if (const char* target = getenv("ZEMTRA_E2E_FIXTURE_MAKE")) {
    std::filesystem::remove_all(target);
    std::filesystem::create_directories(target);
    ZemtraDataDir::CopyData(made.Path(), target);
  }
  ZemtraDataDir copied;
  copied.PrepareAll();
  // The same files with the same modes, before either is used.
  ASSERT_EQ(Files(made), Files(copied));
  for (const std::string& name : Files(made))
    EXPECT_EQ(std::filesystem::status(made.File(name)).permissions(),
              std::filesystem::status(copied.File(name)).permissions())
        << name;
  EXPECT_EQ(Dump(made), Dump(copied));
}
