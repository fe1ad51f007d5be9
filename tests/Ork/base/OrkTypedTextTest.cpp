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
    // Single bytes are taken as they stand: the rule of kept text refuses 0x82 with its position in the text.
    {"5 \xe2\x82\xac", false, "5 \xe2\x82\xac", nullptr},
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

// A refusal for a place that shows ISO-8859-1 names the character once, by
// its code, where it cannot quote it.
TEST(OrkTypedText, ARefusalForLatin1NamesTheCharacterByItsCode)
{
  OrkDString kept("before"), refusal;
  EXPECT_FALSE(OrkTypedToLatin1("Gr\xc3\xbc\xc3\x9f" "e 5\xe2\x82\xac", true, kept, refusal, false));
  EXPECT_EQ(std::string("Text refused: U+20AC is not a character of ISO-8859-1, the charset Zemtra keeps text in."),
            std::string(refusal));
  EXPECT_EQ(std::string("before"), std::string(kept));
}

// Kept text goes out as it is, or in UTF-8 where the terminal takes that.
TEST(OrkTypedText, KeptTextIsShownInUtf8OrAsItIs)
{
  EXPECT_EQ(std::string("Gr\xc3\xbc\xc3\x9f" "e \xc3\x80\xc3\xbf\xc2\xa0 x"),
            std::string(OrkLatin1ToShown("Gr\xfc\xdf" "e \xc0\xff\xa0 x", true)));
  EXPECT_EQ(std::string("Gr\xfc\xdf" "e"), std::string(OrkLatin1ToShown("Gr\xfc\xdf" "e", false)));
  for (int code = 0xa0; code <= 0xff; code++) {
    const char latin1[] = {char(code), '\0'};
    OrkDString back, refusal;
    ASSERT_TRUE(OrkTypedToLatin1(OrkLatin1ToShown(latin1, true), true, back, refusal)) << code;
    EXPECT_EQ(std::string(latin1), std::string(back)) << code;
  }
}

TEST(OrkTypedText, ALineIsWrittenForLatin1)
{
  EXPECT_EQ(std::string("\"U+20AC\" in Gr\xfc\xdf" "e 0xfc"),
            std::string(OrkLineForLatin1("\"\xe2\x82\xac\" in Gr\xc3\xbc\xc3\x9f" "e \xfc", true)));
  EXPECT_EQ(std::string("Gr\xfc 0x82"), std::string(OrkLineForLatin1("Gr\xfc \x82", false)));
  EXPECT_EQ(std::string("a0x01b0x09c"), std::string(OrkLineForLatin1("a\x01" "b\tc", false)));
}

TEST(OrkTypedText, TheOtherCharsetOfAText)
{
  EXPECT_TRUE(OrkIsUtf8Text("Gr\xc3\xbc\xc3\x9f" "e \xe2\x82\xac"));
  EXPECT_FALSE(OrkIsUtf8Text("Gr\xfc\xdf" "e"));
  EXPECT_FALSE(OrkIsUtf8Text("P\xc3("));
  struct Case {
    const char* text;
    const char* other;
  } cases[] = {
    {"plain", nullptr},
    {"\xfc\xdf", "\xc3\xbc\xc3\x9f"},
    {"\xc3\xbc\xc3\x9f", "\xfc\xdf"},
    {"\xe2\x82\xac\xfc", "\xc3\xa2\xc2\x82\xc2\xac\xc3\xbc"},
  };
  for (const Case& c : cases) {
    OrkDString other;
    EXPECT_EQ(c.other != nullptr, OrkInTheOtherCharset(c.text, other)) << c.text;
    if (c.other) {
      EXPECT_EQ(std::string(c.other), std::string(other)) << c.text;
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
// The rule of every kept text: what a load of a dump takes back as it was.
// A text keeps the control characters the dump writes as escapes, a text of
// one line all but the line ends; an id keeps none.
TEST(OrkTypedText, KeptTextIsWhatALoadTakesBack)
{
  const OrkTextKind id = OrkTextKind::Id, line = OrkTextKind::Line, lines = OrkTextKind::Lines;
  struct Case {
    const char* text;
    OrkTextKind kind;
    const char* refusal;
  } cases[] = {
    {"J\xfcrgen M\xfcller \xa0\xff", line, nullptr},
    {"two\nlines\r\n", lines, nullptr},
    {"Z\xfcrich\toffice", line, nullptr},
    {"\b\t\f", line, nullptr},
    {"Two lines:\n\tindented\b\f\r", lines, nullptr},
    {"x\x85y", line, "byte 0x85 at position 2 is no character of ISO-8859-1"},
    {"a\xe2\x82\xac", lines, "U+20AC, written in UTF-8 at position 2"},
    {"caf\xc3\xa9", line, "(U+00E9) is written in UTF-8 at position 4"},
    {"A\xe0\x82\xa9" "B", line, "byte 0x82 at position 3"},
    {"a\x01" "b", lines, "control character 0x01 at position 2"},
    {"esc\x1b", lines, "control character 0x1b at position 4"},
    {"one\nline", line, "line end 0x0a at position 4; a text of one line keeps none"},
    {"one\rline", line, "line end 0x0d at position 4"},
    {"del\x7f", line, "control character 0x7f"},
    {"P\t1", id, "control character 0x09 at position 2; an id keeps none"},
    {"P 1", id, nullptr},
  };
  for (const Case& c : cases) {
    OrkRefusal kept = OrkCheckKeptText(c.text, c.kind);
    EXPECT_EQ(c.refusal == nullptr, kept.IsOk()) << c.text;
    if (c.refusal) {
      EXPECT_NE(std::string::npos, std::string(kept.Text()).find(c.refusal)) << kept.Text();
      EXPECT_EQ(0u, std::string(kept.Text()).find("Text refused: ")) << kept.Text();
    }
  }
}

// Each control character as 0xNN, the rest as it is.
TEST(OrkTypedText, ControlsAreShownByTheirCodes)
{
  struct Case {
    const char* text;
    const char* kept;
    const char* shown;
  } cases[] = {
    {"a\x1b" "b\tc\xfc" "\x7f", "", "a0x1bb0x09c\xfc" "0x7f"},
    {"plain", "", "plain"},
    {"", "", ""},
    {"\x01\x02", "", "0x010x02"},
    {"\x01" "a\nb\tc\x02", "\t\n", "0x01a\nb\tc0x02"},
    {"990104 n 1.5\n990105 n 1.5\n", "\t\n", "990104 n 1.5\n990105 n 1.5\n"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::string(c.shown), std::string(OrkShownControls(c.text, c.kept))) << c.shown;
}

// The decoder of typed text and of a dump's lines refuses overlong forms,
// surrogates and what lies beyond U+10FFFF.
TEST(OrkTypedText, OneDecoderRefusesOverlongForms)
{
  unsigned long code = 0;
  const unsigned char overlong[] = {0xe0, 0x82, 0xa9, 0};
  const unsigned char euro[] = {0xe2, 0x82, 0xac, 0};
  EXPECT_EQ(0, OrkUtf8Sequence(overlong, code));
  EXPECT_EQ(3, OrkUtf8Sequence(euro, code));
  EXPECT_EQ(0x20acul, code);
}
} // namespace

// The one reading of a charset's name, for a locale's codeset and a form's
// charset alike.
TEST(OrkTypedText, Utf8IsNamedInAnyCase)
{
  struct Case {
    const char* name;
    bool utf8;
  } cases[] = {{"UTF-8", true}, {"utf-8", true}, {"Utf8", true}, {"UTF8", true},   {"utf-16", false},
               {"utf_8", false}, {"", false},     {nullptr, false}, {"ISO-8859-1", false}};
  for (const Case& c : cases)
    EXPECT_EQ(c.utf8, OrkIsUtf8Name(c.name)) << (c.name ? c.name : "null");
}
