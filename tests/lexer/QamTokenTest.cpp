/*
 * Checks which token kinds match which text, and with what resulting text. Items does the work for
 * most tests: it writes the text to a file, registers the kinds with a QamLexStream in the given
 * order, scans to the end and returns a readable list to compare. The remaining tests use the
 * tokens directly, for identity, copying and printing, and run Match against MayStartWith, the
 * first-byte test on which the scanner relies.
 */
#include "QamLexStream.h"
#include "QamStream.h"
#include "QamTestSupport.h"
#include "QamTokenDefs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Scans a text with the given kinds (white space ignored) and lists the
// items: "Name:text" for a token, "'c'" for a single character.
std::vector<std::string> Items(const std::string& aText, std::vector<const QamToken*> aKinds)
{
  QamLexStream lex;
  // An ASSERT can't be used in a function that returns a value, so a failed open is recorded and
  // the scan still runs.
  EXPECT_TRUE(lex.Open(QamTest::WriteTemp(aText).c_str()));
  for (const QamToken* kind : aKinds)
    lex.AddToken(kind);
  lex.IgnToken(&TokWhiteSpace);
  std::vector<std::string> items;
  while (lex.Scan()) {
    OrkDString text;
    lex.GetText(text);
    if (lex.IsToken()) {
      QamToken token;
      lex.GetToken(token);
      items.push_back(std::string(token.Name()) + ":" + std::string(text));
    } else {
      items.push_back("'" + std::string(text) + "'");
    }
  }
  return items;
}

// The order matters: of two kinds that match the same text, the one added first wins. Here TRUE
// becomes TokTRUE, while the case below that lists TokIdent first gets an identifier.
const std::vector<const QamToken*> Numbers = {&TokReal, &TokInt, &TokTRUE, &TokFALSE, &TokIdent};

} // namespace

TEST(QamToken, TokenSets)
{
  struct Case { std::string text; std::vector<const QamToken*> kinds; std::vector<std::string> items; };
  // A sign belongs to a real number but not to an integer, so "-5" gives a single '-' and then 5.
  // A quote that is never closed comes out as a single character, and scanning goes on right
  // behind it. Quoted texts lose their delimiters and escapes; an unknown escape such as \x keeps
  // just the x.
  const Case cases[] = {
    {"1.5 15", Numbers, {"TokReal:1.5", "TokInt:15"}},
    {". -. .5 5. -1.500000 1e5 +2E-3", Numbers,
     {"TokReal:.", "TokReal:-.", "TokReal:.5", "TokReal:5.", "TokReal:-1.500000", "TokReal:1e5",
      "TokReal:+2E-3"}},
    {"-5", Numbers, {"'-'", "TokInt:5"}},
    {"1e", Numbers, {"TokInt:1", "TokIdent:e"}},
    {"1.2.3", Numbers, {"TokReal:1.2", "TokReal:.3"}},
    {"12abc", Numbers, {"TokInt:12", "TokIdent:abc"}},
    {"TRUE TRUEX FALSE", Numbers, {"TokTRUE:TRUE", "TokIdent:TRUEX", "TokFALSE:FALSE"}},
    {"TRUE", {&TokIdent, &TokTRUE}, {"TokIdent:TRUE"}},
    {"_a9 9a", {&TokIdent}, {"TokIdent:_a9", "'9'", "TokIdent:a"}},
    {"caf\xe9", Numbers, {"TokIdent:caf", "'\xe9'"}},
    {"\"a\\\"b\\\\c\\td\\x\" 'q' <x>", {&TokDQString, &TokSQString, &TokABQString},
     {"TokDQString:a\"b\\c\tdx", "TokSQString:q", "TokABQString:x"}},
    {"\"\"", {&TokDQString}, {"TokDQString:"}},
    {"\"open", {&TokDQString, &TokIdent}, {"'\"'", "TokIdent:open"}},
    {"\"ends in backslash\\", {&TokDQString}, {"'\"'", "'e'", "'n'", "'d'", "'s'", "'i'", "'n'", "'b'", "'a'",
                                                "'c'", "'k'", "'s'", "'l'", "'a'", "'s'", "'h'", "'\\'"}},
    {"a # rest\n! bang\n// cpp", {&TokIdent, &TokHComment, &TokEComment, &TokCppComment},
     {"TokIdent:a", "TokHComment: rest", "TokEComment: bang", "TokCppComment: cpp"}},
    {"x\ny", {&TokIdent, &TokNewLine}, {"TokIdent:x", "TokNewLine:\n", "TokIdent:y"}},
    {"a=b;", {&TokIdent}, {"TokIdent:a", "'='", "TokIdent:b", "';'"}},
    {"", Numbers, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.items, Items(c.text, c.kinds)) << c.text;
}

TEST(QamToken, IgnoredKindsAreSkipped)
{
  QamLexStream lex;
  ASSERT_TRUE(lex.Open(QamTest::WriteTemp("a // note\n\tb").c_str()));
  lex.AddToken(&TokIdent);
  lex.IgnToken(&TokCppComment);
  lex.IgnToken(&TokWhiteSpace);
  lex.IgnToken(&TokNewLine);
  OrkDString text;
  ASSERT_TRUE(lex.Next(TokIdent));
  // The second call has to pass the blank, the comment, the newline and the tab to reach b.
  ASSERT_TRUE(lex.Next(TokIdent));
  lex.GetText(text);
  EXPECT_EQ(text, "b");
  EXPECT_FALSE(lex.Scan());
}

TEST(QamToken, IdentityAndCopies)
{
  QamToken undefined;
  EXPECT_EQ(-1, undefined.Id());
  EXPECT_STREQ("Undefined", undefined.Name());
  QamToken keyword("begin", "KwBegin");
  QamToken other("begin", "KwOther");
  // Both match "begin", so equality goes by id and not by the matched text.
  EXPECT_NE(keyword, other) << "each named kind has its own id";
  EXPECT_NE(TokIdent, TokInt);
  QamToken copy(keyword);
  EXPECT_EQ(copy, keyword);
  copy.SetIgnore();
  // Clone returns a new object that the caller must delete. It takes over the ignore flag, which
  // plays no part in equality: the clone still equals keyword, on which the flag was never set.
  QamToken* clone = copy.Clone();
  EXPECT_EQ(*clone, keyword);
  EXPECT_TRUE(clone->IsIgnored());
  EXPECT_STREQ("KwBegin", clone->Name());
  delete clone;

  QamQStringToken brackets("[]", "TokBrackets");
  QamQStringToken bracketCopy;
  bracketCopy.Copy(brackets);
  // The clone is used through the base class and must still carry the delimiters that Copy brought
  // over. Within the brackets a second '[' is plain text and an escaped ']' doesn't end it, which
  // gives "in [x]".
  QamToken* bracketClone = bracketCopy.Clone();
  EXPECT_EQ(std::vector<std::string>({"TokBrackets:in [x]"}), Items("[in [x\\]]", {bracketClone}));
  delete bracketClone;
  QamCommentToken semicolon(";", "TokSemi");
  QamCommentToken semiCopy(semicolon);
  EXPECT_EQ(std::vector<std::string>({"TokIdent:a", "TokSemi: b"}), Items("a; b", {&TokIdent, &semiCopy}));
}

TEST(QamToken, Print)
{
  QamToken token(TokDQString);
  token.SetText("say \"hi\"\n");
  OrkDString out;
  token.Print(out);
  // Print puts the escapes back, so the quotes and the newline of the text show as \" and \n on
  // one line.
  EXPECT_EQ(out, "Token: \"TokDQString\" (\"say \\\"hi\\\"\\n\")");
}

TEST(QamToken, EveryKindThatMatchesMayStartWithItsFirstByte)
{
  // The scanner skips a kind whose first byte is refused: a refusal of a
  // byte that can begin a match would lose that token.
  const QamToken* const kinds[] = {&TokReal,    &TokInt,       &TokIdent,     &TokWhiteSpace,
                                   &TokNewLine, &TokDQString,  &TokSQString,  &TokABQString,
                                   &TokHComment, &TokEComment, &TokCppComment, &TokTRUE, &TokFALSE};
  // Each tail completes some kind after the right first byte: "RUE" after T, "ALSE" after F, "/
  // comment" after a slash, and the last one closes all three sorts of quotes.
  const char* const tails[] = {"", "5", "5.5", "e5", "x", "/ comment\n", "RUE", "ALSE", "quoted\" '>"};
  for (const char* tail : tails) {
    // Every byte followed by the tail, one after the other in one file.
    std::string text;
    // Offset of each byte's sample in the file. With the tail "x" a sample takes 2 bytes, so byte
    // 10 starts at 20.
    std::vector<long> starts;
    for (int byte = 0; byte < 256; byte++) {
      starts.push_back(static_cast<long>(text.size()));
      text += std::string(1, static_cast<char>(byte)) + tail;
    }
    QamStream stream;
    ASSERT_TRUE(stream.Open(QamTest::WriteTemp(text).c_str()));
    for (const QamToken* kind : kinds) {
      std::unique_ptr<QamToken> copy(kind->Clone());
      for (int byte = 0; byte < 256; byte++) {
        // Match reads from the stream's current position, so each try has to set it anew.
        stream.SetPosition(starts[byte]);
        // Only one direction is checked: a kind may accept a first byte and then fail to match,
        // which costs time but loses no token.
        if (copy->Match(stream)) {
          // The byte is passed as the stream delivers it, with values above 127 negative: 233
          // becomes -23.
          EXPECT_TRUE(kind->MayStartWith(static_cast<signed char>(byte))) << kind->Name() << " at " << byte;
        }
      }
    }
  }
}

// A quoted text is read with the escape table of OrkDString::Unescape, for
// every character after a backslash; a NUL byte, as it stands or escaped,
// makes no quoted text instead of cutting it short.
TEST(QamToken, AQuotedTextUnescapesAsTheStringDoes)
{
  // Starts at 1 because a NUL would end the C string from which the expected text is built.
  for (int byte = 1; byte < 256; byte++) {
    std::string escaped = std::string("a\\") + static_cast<char>(byte) + "b";
    if (byte == '"')
      continue;
    OrkDString expected(escaped.c_str());
    expected.Unescape();
    std::vector<std::string> items = Items("\"" + escaped + "\"", {&TokDQString});
    // Exactly one item means that the whole text was taken as one token, with nothing left over as
    // single characters.
    ASSERT_EQ(1u, items.size()) << byte;
    EXPECT_EQ("TokDQString:" + std::string(expected), items[0]) << byte;
  }
  // The lengths 7 and 8 are given because the constructor would otherwise stop at the NUL inside
  // the literal.
  for (const std::string& nul : {std::string("\"ab\0cd\"", 7), std::string("\"ab\\\0cd\"", 8)})
    EXPECT_NE("TokDQString:ab", Items(nul, {&TokDQString}).front());
}
