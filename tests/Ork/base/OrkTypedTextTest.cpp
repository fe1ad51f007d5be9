#include "OrkTypedText.h"

#include "OrkDString.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Typed text as it arrives, what is kept of it (or nothing), and a word of
// the refusal line.
TEST(OrkTypedText, Utf8IsKeptAsLatin1OrRefused)
{
  struct Case {
    const char* typed;
    bool utf8;
    const char* kept;
    const char* refusal;
  } cases[] = {
    {"rp P2 M\xc3\xbcller", true, "rp P2 M\xfcller", nullptr},
    {"Stra\xc3\x9f" "e \xc3\x80 \xc2\xa0\xc3\xbf", true, "Stra\xdf" "e \xc0 \xa0\xff", nullptr},
    {"plain", true, "plain", nullptr},
    {"M\xfcller", false, "M\xfcller", nullptr},
    {"\xe2\x82\xac 5", true, nullptr, "\"\xe2\x82\xac\" (U+20AC) is not a character of ISO-8859-1"},
    {"x\xf0\x9f\x98\x80", true, nullptr, "(U+1F600)"},
    {"\xc2\x85", true, nullptr, "(U+0085)"},
    {"M\xfcller", true, nullptr, "byte 0xfc at position 2 is not UTF-8"},
    {"\xc3", true, nullptr, "byte 0xc3 at position 1"},
    {"\xc0\xbc", true, nullptr, "byte 0xc0"},
    {"\xed\xa0\x80", true, nullptr, "byte 0xed"},
    {"\xf5\x80\x80\x80", true, nullptr, "byte 0xf5"},
  };
  for (const Case& c : cases) {
    OrkDString kept("before"), refusal;
    bool taken = OrkTypedToLatin1(c.typed, c.utf8, kept, refusal);
    EXPECT_EQ(c.kept != nullptr, taken) << c.typed;
    EXPECT_EQ(std::string(c.kept ? c.kept : "before"), std::string(kept)) << c.typed;
    if (c.refusal) {
      EXPECT_NE(std::string::npos, std::string(refusal).find(c.refusal)) << refusal;
    }
  }
}

TEST(OrkTypedText, DumpLinesMustBeLatin1)
{
  struct Case {
    const char* line;
    const char* fault;
  } cases[] = {
    {"   FirstName = \"J\xfcrgen M\xfcller\";", nullptr},
    {"\xc0\xe9\xff\xa0 plain", nullptr},
    {"   FirstName = \"J\xc3\xbcrgen\";", "holds \"\xc3\xbc\" in UTF-8"},
    {"cost \x80 5", "byte 0x80"},
    {"\x9f", "byte 0x9f"},
  };
  for (const Case& c : cases) {
    OrkDString fault;
    EXPECT_EQ(c.fault == nullptr, OrkIsLatin1Text(c.line, fault)) << c.line;
    if (c.fault) {
      EXPECT_NE(std::string::npos, std::string(fault).find(c.fault)) << fault;
    }
  }
}
} // namespace
