#include "ZemtraRun.h"

using testing::HasSubstr;

// A description source with an error fails the compile with the file and
// line; the good descriptions of the same run are still stored.
TEST(ZemtraCompile, AnErrorEndsWithStatusOneNamingFileAndLine)
{
  ZemtraDataDir dir;
  dir.PrepareSetup();
  std::ofstream(dir.File("good.td")) << "% TopLevel: Good { title = \"Good\"; }\n";
  std::ofstream(dir.File("bad.td")) << "// a window\n% TopLevel: Bad {\n  width = wide;\n}\n";
  ZemtraResult result = dir.Run("-compile good.td bad.td");
  EXPECT_EQ(1, result.exitStatus);
  EXPECT_THAT(result.out, HasSubstr("Compiling: good.td\nCompiling: bad.td\n"));
  EXPECT_THAT(result.out, HasSubstr("Error in bad.td line 3.\n  width = wide;\n"));
  EXPECT_THAT(result.out, HasSubstr("Bye...\n"));
  EXPECT_EQ(0, dir.Run("-compile good.td").exitStatus);
}
