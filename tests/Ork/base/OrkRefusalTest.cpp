/*
 * Checks that a refusal keeps its state apart from its words: a default one is fine and has empty
 * text, one made by Format or Because is refused.
 */
#include "OrkRefusal.h"

#include <gtest/gtest.h>

TEST(OrkRefusalTest, OkOrRefusedWithItsWords)
{
  OrkRefusal ok;
  EXPECT_TRUE(ok.IsOk());
  EXPECT_FALSE(ok.IsRefused());
  EXPECT_STREQ("", ok.Text());
  OrkRefusal refused = OrkRefusal::Format("Project %s not available: %s.", "P1", "the project is closed");
  EXPECT_TRUE(refused.IsRefused());
  EXPECT_STREQ("Project P1 not available: the project is closed.", refused.Text());
  // Refused even without words: the text is no flag.
  EXPECT_TRUE(OrkRefusal::Because("").IsRefused());
}
