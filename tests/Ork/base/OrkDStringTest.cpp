/*
 * Checks the string class OrkDString: how its buffer grows, how it searches, replaces and cuts
 * text, escaping, number conversion, formatting, comparison and indexing. Most tests change one
 * string in place and compare the text, often along with the count or position the call answers. A
 * broken precondition, such as an index outside the text, ends the program with an assertion
 * message, so those calls run as death tests.
 */
#include "OrkDString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

TEST(OrkDString, DefaultIsEmptyWithSixteenBytes)
{
  OrkDString s;
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(0, s.Length());
  EXPECT_EQ(16, s.Capacity());
}

TEST(OrkDString, BufferDoublesWhenFull)
{
  OrkDString s("123456789012345");
  EXPECT_EQ(16, s.Capacity());
  // Fifteen characters and the end zero fill the 16 bytes, so one more character doubles the
  // buffer to 32.
  s += 'x';
  EXPECT_EQ(32, s.Capacity());
  // These 31 characters and the end zero fit 32 bytes exactly; the next character needs 64.
  s = "1234567890123456789012345678901";
  EXPECT_EQ(32, s.Capacity());
  s += 'x';
  EXPECT_EQ(64, s.Capacity());
  s = "";
  EXPECT_EQ(64, s.Capacity()) << "the buffer never shrinks";
}

TEST(OrkDString, Truncate)
{
  OrkDString s("abc");
  // Neither a negative length nor the present length changes the text.
  s.Truncate(-1);
  s.Truncate(3);
  EXPECT_EQ(s, "abc");
  s.Truncate(0);
  EXPECT_TRUE(s.IsEmpty());
  EXPECT_EQ(16, s.Capacity());
}

TEST(OrkDString, Find)
{
  int at = 5;
  // A failed search overwrites the position with -1 instead of leaving the 5.
  EXPECT_FALSE(OrkDString("abc").Find("x", at));
  EXPECT_EQ(-1, at);
  EXPECT_TRUE(OrkDString("abcbc").Find("bc", at));
  EXPECT_EQ(1, at);
  EXPECT_TRUE(OrkDString("abc").Find("", at));
  EXPECT_EQ(0, at);
}

TEST(OrkDString, Replace)
{
  struct Case { const char* text; const char* pattern; const char* with; int count; const char* result; };
  // The text put in is not searched again: each a of "aaa" becomes "aa" once, giving 3
  // replacements and six letters. An empty pattern matches nowhere and counts 0.
  const Case cases[] = {
    {"aaa", "a", "aa", 3, "aaaaaa"},
    {"aaa", "b", "x", 0, "aaa"},
    {"abc", "", "x", 0, "abc"},
    {"a-b-c", "-", "", 2, "abc"},
    {"%Ixx%I", "%I", "icon", 2, "iconxxicon"},
  };
  for (const Case& c : cases) {
    OrkDString s(c.text);
    EXPECT_EQ(c.count, s.Replace(c.pattern, c.with)) << c.text;
    EXPECT_EQ(s, c.result) << c.text;
  }
}

TEST(OrkDString, StripAndRemove)
{
  OrkDString blanks("  ");
  EXPECT_EQ(2, blanks.StripTrailing(' '));
  EXPECT_TRUE(blanks.IsEmpty());
  OrkDString lead(" a b");
  EXPECT_EQ(1, lead.StripLeading(' '));
  EXPECT_EQ(lead, "a b");
  OrkDString tabs("a\tb \tc");
  EXPECT_EQ(2, tabs.RemoveAll('\t'));
  EXPECT_EQ(tabs, "ab c");
}

TEST(OrkDString, SubString)
{
  OrkDString s("abc"), out;
  EXPECT_EQ(s.SubString(out, 0), "abc");
  EXPECT_EQ(s.SubString(out, 1, 1), "b");
  // A start equal to the length, 3 here, is already outside the text.
  EXPECT_DEATH(s.SubString(out, 3), "Assert exp failed: FALSE");
}

TEST(OrkDString, EscapeRoundTrip)
{
  const char* texts[] = {"plain", "tab\there", "q\"uote\\back", "\b\f\n\r", "", "end\\"};
  for (const char* text : texts) {
    OrkDString s(text);
    s.Escape();
    s.Unescape();
    EXPECT_EQ(s, text);
  }
  OrkDString escaped("a\"b\n");
  escaped.Escape();
  EXPECT_EQ(escaped, "a\\\"b\\n");
  // A backslash before a letter without special meaning is dropped, while a lone one at the end of
  // the text stays.
  OrkDString q("\\q");
  q.Unescape();
  EXPECT_EQ(q, "q");
  OrkDString trailing("x\\");
  trailing.Unescape();
  EXPECT_EQ(trailing, "x\\");
}

TEST(OrkDString, Numbers)
{
  long l = 0;
  // Leading blanks are skipped and reading ends at the first character that is no digit.
  EXPECT_TRUE(OrkDString(" 42x").ToLong(l));
  EXPECT_EQ(42, l);
  EXPECT_FALSE(OrkDString("x").ToLong(l));
  // The leading zero does not make the number octal; octal reading would stop at the 8 and give 0.
  EXPECT_EQ(8, OrkDString("08").ToInt());
  double d = 0;
  EXPECT_TRUE(OrkDString("7.5").ToDouble(d));
  EXPECT_DOUBLE_EQ(7.5, d);
  OrkDString n;
  n = -17;
  EXPECT_EQ(n, "-17");
  // Adding a number appends its digits and does not calculate: "-17" and 5 give "-175".
  n += 5;
  EXPECT_EQ(n, "-175");
}

TEST(OrkDString, FormatHasNoLengthLimit)
{
  std::string big(300000, 'x');
  OrkDString s;
  // 300000 letters and two brackets make 300002 characters, so the last index is 300001.
  EXPECT_EQ(300002, s.Format("<%s>", big.c_str()));
  EXPECT_EQ(300002, s.Length());
  EXPECT_EQ('>', s[300001]);
}

TEST(OrkDString, AppendFormatKeepsTheTextAndAddsAllOfThePiece)
{
  std::string big(300000, 'y');
  OrkDString s("head:");
  EXPECT_EQ(&s, &s.AppendFormat("%d<%s>", 42, big.c_str()));
  EXPECT_EQ(5 + 2 + 300002, s.Length());
  EXPECT_EQ(0, strncmp(s, "head:42<yy", 10));
  EXPECT_EQ('>', s[s.Length() - 1]);
}

TEST(OrkDString, CaseConversionLatin1)
{
  // The literal is split because b and c are hex digits and would otherwise be read as part of the
  // escape.
  OrkDString s("\xe4" "bc");
  s.ToUpper();
  EXPECT_EQ(s, "\xc4" "BC");
  OrkDString sharp("\xdf" "A\xf7");
  sharp.ToLower();
  EXPECT_EQ(sharp, "\xdf" "a\xf7");
  OrkDString upper("\xfe\xff\xf7");
  upper.ToUpper();
  EXPECT_EQ(upper, "\xfe\xff\xf7");
}

TEST(OrkDString, Comparison)
{
  EXPECT_TRUE(OrkDString("B") < OrkDString("a"));
  EXPECT_TRUE(OrkDString("abc") == OrkDString("abc"));
  EXPECT_TRUE(OrkDString("ab") != OrkDString("abc"));
  EXPECT_TRUE(OrkDString("\xe4") > OrkDString("z")) << "bytes compare unsigned";
}

TEST(OrkDString, InsertDeleteAndIndex)
{
  OrkDString s("ac");
  s.Insert(1, 'b');
  EXPECT_EQ(s, "abc");
  s.Delete(0);
  EXPECT_EQ(s, "bc");
  // Insert takes the index of an existing character, so the length itself, 2, is refused.
  EXPECT_DEATH(s.Insert(2, 'x'), "Index >= 0 && Index < TheLength");
  EXPECT_DEATH(s.Delete(-1), "Index >= 0 && Index < TheLength");
  EXPECT_DEATH(s[2], "Assert exp failed: Index >= 0 && Index < TheLength");
  EXPECT_DEATH(OrkDString(static_cast<const char*>(nullptr)), "text != NULL");
}

TEST(OrkDString, ConcatenationAndAppend)
{
  OrkDString a("ab");
  EXPECT_EQ(a + "cd", "abcd");
  EXPECT_EQ(a + OrkDString("x"), "abx");
  a.Append("-", 3);
  EXPECT_EQ(a, "ab---");
  a.Append("-", 0);
  EXPECT_EQ(a, "ab---");
  // Source and target are one string, so the length to copy must be settled before the text grows
  // from 5 to 10 characters.
  a += a;
  EXPECT_EQ(a, "ab---ab---");
  const OrkDString& self = a;
  a = self;
  EXPECT_EQ(a, "ab---ab---");
}
