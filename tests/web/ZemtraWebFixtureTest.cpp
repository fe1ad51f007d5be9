// The fixture of the web cases is made once for a run of the suite and each
// case starts from a copy of it: the copy holds what a case would have made
// itself.
#include "ZemtraWeb.h"

#include <filesystem>

// With ZEMTRA_WEB_FIXTURE_MAKE set (web.fixture_make) the fixture made here
// is also left in the directory it names, for the cases to copy.
TEST(ZemtraWebFixtureTest, ACopyHoldsWhatACaseMakes)
{
  ZemtraWebDir made;
  made.MakeFixture();
  if (const char* target = getenv("ZEMTRA_WEB_FIXTURE_MAKE")) {
    std::filesystem::remove_all(target);
    std::filesystem::copy(made.Path(), target, std::filesystem::copy_options::recursive);
  }
  ZemtraWebDir copied;
  copied.PrepareFixture();
  EXPECT_EQ(ZemtraWithoutCreationDates(made.Dump()), ZemtraWithoutCreationDates(copied.Dump()));
  EXPECT_THAT(copied.Post(ZemtraWebDir::LoginFields() + "&cmd=MainMenu").out,
              ::testing::HasSubstr("<TITLE>Zemtra Main Menu</TITLE>"));
}
