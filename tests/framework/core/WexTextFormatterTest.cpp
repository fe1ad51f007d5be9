#include "WexTextFormatter.h"

#include "OrkIof.h"

#include <gtest/gtest.h>

namespace {
struct FormatCase
{
  int margin;
  int indent;
  const char* in;
  const char* out;
};

class WexTextFormatterCases : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(WexTextFormatterCases, Wraps)
{
  const FormatCase& c = GetParam();
  WexTextFormatter formatter;
  formatter.SetRightMargin(c.margin);
  formatter.SetIndent(c.indent);
  OrkDString text(c.in);
  formatter.Format(text);
  EXPECT_STREQ(c.out, text);
}

INSTANTIATE_TEST_SUITE_P(
  Texts, WexTextFormatterCases,
  ::testing::Values(
    // Three words that fit exactly: one line.
    FormatCase{20, 3, "aaaaa bbbbb ccccc", "   aaaaa bbbbb ccccc\n"},
    // A narrower margin breaks before the last blank that fits.
    FormatCase{15, 3, "aaaaa bbbbb ccccc", "   aaaaa bbbbb\n   ccccc\n"},
    // Two newlines in a row give an empty line without indent.
    FormatCase{20, 2, "one\n\ntwo", "  one\n\n  two\n"},
    // A word longer than a line is cut without losing a character.
    FormatCase{8, 2, "abcdefghijklmn", "  abcdef\n  ghijkl\n  mn\n"},
    FormatCase{8, 2, "abcdefghijklmnop qr", "  abcdef\n  ghijkl\n  mnop qr\n"},
    // The rest of the text may use one character more than the other lines.
    FormatCase{10, 0, "aaaa bbbbbb", "aaaa bbbbbb\n"},
    FormatCase{20, 3, "", ""},
    // A margin at or below the indent still makes progress.
    FormatCase{3, 3, "ab cd", "   a\n   b\n   cd\n"},
    FormatCase{0, 4, "xyz", "    x\n    yz\n"}));

TEST(WexTextFormatter, DefaultsAndFormatInto)
{
  WexTextFormatter formatter;
  OrkDString in("word"), out("old");
  formatter.FormatInto(in, out);
  EXPECT_STREQ("   word\n", out);
  OrkDString line;
  formatter.AddLine(OrkDString("abcdef"), line, 2, 3);
  EXPECT_STREQ("   cde\n", line);
}

TEST(WexTextFormatterDeathTest, NegativeMarginStops)
{
  WexTextFormatter formatter;
  EXPECT_DEATH(
    {
      OrkIofSetBatch();
      formatter.SetRightMargin(-1);
    },
    "TheRightMargin >= 0");
}
} // namespace
