// Nested blocks are delivered once each, in file order, however the reader
// mixes entering them by name and taking whatever comes next.
#include "QamRestoreStream.h"
#include "QamTestSupport.h"

#include <gtest/gtest.h>

namespace {

const char* const TheFile = "%Outer {\n"
                            "  %A : \"a1\" { }\n"
                            "  %B : \"b1\" { }\n"
                            "  %A : \"a2\" { }\n"
                            "  %C : \"c1\" { }\n"
                            "}\n";

struct Step
{
  const char* TheName; // null: take the next block, whatever its name
  const char* TheExpectedName;
  const char* TheExpectedText; // null: no block is delivered
};

void Walk(const std::vector<Step>& aSteps)
{
  QamRestoreStream restore;
  ASSERT_TRUE(restore.Open(QamTest::WriteTemp(TheFile).c_str()));
  OrkDString text, name;
  ASSERT_TRUE(restore.BeginBlock("Outer", text));
  for (size_t i = 0; i < aSteps.size(); i++) {
    const Step& step = aSteps[i];
    bool found = step.TheName ? restore.BeginBlock(step.TheName, text) : restore.NextBlock(name, text);
    ASSERT_EQ(step.TheExpectedText != nullptr, found) << "step " << i;
    if (!found)
      continue;
    EXPECT_EQ(text, step.TheExpectedText) << "step " << i;
    if (!step.TheName) {
      EXPECT_EQ(name, step.TheExpectedName) << "step " << i;
    }
    restore.EndBlock();
  }
}

} // namespace

TEST(QamBlockTest, NextBlockAfterEnteringByNameGivesTheFirstBlockNotYetEntered)
{
  Walk({{"A", "A", "a1"},
        {nullptr, "B", "b1"},
        {"A", "A", "a2"},
        {nullptr, "C", "c1"},
        {nullptr, nullptr, nullptr},
        {"A", nullptr, nullptr}});
}

TEST(QamBlockTest, BlocksSkippedByNameAreStillDeliveredInFileOrder)
{
  Walk({{"C", "C", "c1"},
        {nullptr, "A", "a1"},
        {"A", "A", "a2"},
        {nullptr, "B", "b1"},
        {nullptr, nullptr, nullptr},
        {"C", nullptr, nullptr}});
}
