// The file a failed storage reads through: its writes, cuts and syncs stay
// in memory over the file below, which keeps its bytes.
#include "OrkBinFile.h"
#include "OrkOverlayFile.h"
#include "OrkTestFiles.h"

#include <string>

namespace {
// The result tells a refused read from one that delivered bytes, and the '?' filling shows up in a
// comparison if Get succeeds without writing every byte.
std::string Read(OrkBinFile& aFile, long aAddress, int aLength)
{
  std::string bytes(aLength, '?');
  return aFile.Get(aAddress, bytes.data(), aLength) ? bytes : "<refused>";
}
} // namespace

TEST(OrkOverlayFile, WritesAndCutsAreReadOverTheFileBelowWhichKeepsItsBytes)
{
  OrkTestTmpDir dir;
  std::string path = dir.File("f");
  {
    OrkBinFile file;
    ASSERT_TRUE(file.Create(path.c_str()));
    ASSERT_TRUE(file.Put(0, std::string(1200, 'a').data(), 1200));
    ASSERT_TRUE(file.Close());
  }
  auto* below = new OrkBinFile;
  ASSERT_TRUE(below->Open(path.c_str(), Ork_ReadOnly));
  OrkOverlayFile overlay(below);
  EXPECT_TRUE(overlay.Put(500, "xyz", 3)) << "across no page edge";
  // Bytes 510 to 519 lie on both sides of offset 512, whereas 500 to 502 above stay on one side of
  // it.
  EXPECT_TRUE(overlay.Put(510, std::string(10, 'b').data(), 10)) << "across a page edge";
  EXPECT_EQ("axyza", Read(overlay, 499, 5));
  EXPECT_EQ("abbbbbbbbbba", Read(overlay, 509, 12));
  EXPECT_TRUE(overlay.Truncate(1000));
  EXPECT_EQ(1000, overlay.Size());
  EXPECT_EQ("<refused>", Read(overlay, 999, 2)) << "past the end";
  EXPECT_TRUE(overlay.Put(1100, "c", 1));
  EXPECT_EQ(1101, overlay.Size());
  // Offset 999 is the last byte the cut kept, 1000 to 1099 are the gap and 1100 is the new byte.
  // The file below still holds 'a' in the gap, so a read that fell through to it would fail here.
  EXPECT_EQ(std::string("a") + std::string(100, '\0') + "c", Read(overlay, 999, 102)) << "the cut bytes read as zeros";
  EXPECT_TRUE(overlay.Sync());
  EXPECT_FALSE(overlay.IsChanged());
  EXPECT_EQ(std::string(1200, 'a'), OrkTestReadFile(path)) << "the file below changed";
}
