/*
 * Drives a QamLexStream over short texts and checks the items it steps through and the error lines
 * it gives. The fixture writes a text to a temporary file, registers the tokens and sends errors
 * to the list shared through QamTest::ErrorLines. An error is expected as a place line, the source
 * line and sometimes a message, and once a scanner has failed it stays failed.
 */
#include "QamLexStream.h"
#include "QamTestSupport.h"
#include "QamTokenDefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class QamLexStreamTest : public ::testing::Test
{
protected:
  void Open(const std::string& aText)
  {
    ThePath = QamTest::WriteTemp(aText);
    ASSERT_TRUE(TheLex.Open(ThePath.c_str()));
    // Integers and identifiers become tokens and blanks and newlines are dropped; other
    // characters, such as '=' or ';', arrive as single characters.
    TheLex.AddToken(&TokInt);
    TheLex.AddToken(&TokIdent);
    TheLex.IgnToken(&TokWhiteSpace);
    TheLex.IgnToken(&TokNewLine);
    TheLex.SetErrorFunction(QamTest::CollectError);
    // The list outlives a test, so lines left by an earlier one have to go.
    QamTest::ErrorLines().clear();
  }

  // The two lines that begin an error: file and line number, then the text of that source line.
  std::vector<std::string> Place(int aLine, const std::string& aText)
  {
    return {"Error in " + ThePath + " line " + std::to_string(aLine) + ".", aText};
  }

  std::string ThePath;
  QamLexStream TheLex;
};

} // namespace

TEST_F(QamLexStreamTest, ChecksExpectedItems)
{
  Open("name = 12;\n");
  EXPECT_TRUE(TheLex.IsChar()) << "before the first step the item is the character 0";
  EXPECT_EQ(0, TheLex.GetChar());
  EXPECT_TRUE(TheLex.Next(TokIdent));
  EXPECT_TRUE(TheLex.Check('x')) << "a character check on a token compares nothing";
  EXPECT_TRUE(TheLex.Next('='));
  EXPECT_TRUE(TheLex.Next(TokInt));
  OrkDString text;
  TheLex.GetText(text);
  EXPECT_EQ(text, "12");
  EXPECT_TRUE(TheLex.Next(';'));
  EXPECT_EQ(';', TheLex.GetChar());
  QamToken token;
  TheLex.GetToken(token);
  // After a single character there is no token to give.
  EXPECT_EQ(token, TokUndefined);
  EXPECT_TRUE(QamTest::ErrorLines().empty());
}

TEST_F(QamLexStreamTest, SyntaxErrorNamesThePlace)
{
  Open("a\nb c\n");
  EXPECT_TRUE(TheLex.Next(TokIdent));
  EXPECT_FALSE(TheLex.Next(TokInt));
  EXPECT_EQ(Place(2, "b c"), QamTest::ErrorLines());
  EXPECT_FALSE(TheLex.IsOk());
  EXPECT_FALSE(TheLex.Next()) << "a failed scanner stays failed";
  OrkDString text("x");
  TheLex.GetText(text);
  EXPECT_TRUE(text.IsEmpty());
  EXPECT_EQ(2u, QamTest::ErrorLines().size()) << "nothing more is printed";
}

TEST_F(QamLexStreamTest, WrongCharacter)
{
  Open("( x");
  EXPECT_FALSE(TheLex.Next('{'));
  EXPECT_EQ(Place(1, "( x"), QamTest::ErrorLines());
}

TEST_F(QamLexStreamTest, UnexpectedEndOfFile)
{
  Open("last\n");
  EXPECT_TRUE(TheLex.Next(TokIdent));
  EXPECT_FALSE(TheLex.Next());
  std::vector<std::string> expected = Place(2, "");
  expected.push_back("Unexpected end of file.");
  EXPECT_EQ(expected, QamTest::ErrorLines());
  EXPECT_TRUE(TheLex.Eof());
}

// A reader names what it finds wrong at a later item at the line of an
// earlier one: a token is no character there, and the end of the file
// is named at that line too.
TEST_F(QamLexStreamTest, ErrorsAtAnEarlierItemsLine)
{
  Open("a\nb\n= 1\n");
  EXPECT_TRUE(TheLex.Next(TokIdent));
  long afterA = TheLex.Position();
  EXPECT_TRUE(TheLex.NextAt(afterA));
  EXPECT_TRUE(TheLex.NextAt(afterA, '='));
  EXPECT_TRUE(QamTest::ErrorLines().empty());
  EXPECT_FALSE(TheLex.NextAt(afterA, '=')) << "a token in a character's place";
  EXPECT_EQ(Place(1, "a"), QamTest::ErrorLines());
  EXPECT_EQ(1, TheLex.ErrorLine());
  EXPECT_FALSE(TheLex.NextAt(afterA)) << "a failed scanner stays failed";
  EXPECT_EQ(2u, QamTest::ErrorLines().size());
}

TEST_F(QamLexStreamTest, EndOfFileAtAnEarlierItemsLine)
{
  Open("a\n\n");
  EXPECT_TRUE(TheLex.Next(TokIdent));
  EXPECT_FALSE(TheLex.NextAt(TheLex.Position()));
  // Plain Next would name the line of the end itself; NextAt names that of the a.
  std::vector<std::string> expected = Place(1, "a");
  expected.push_back("Unexpected end of file.");
  EXPECT_EQ(expected, QamTest::ErrorLines());
}

TEST_F(QamLexStreamTest, ClientErrors)
{
  Open("word");
  EXPECT_TRUE(TheLex.Next());
  TheLex.Error("Unknown word");
  std::vector<std::string> expected = Place(1, "word");
  expected.push_back("Unknown word");
  EXPECT_EQ(expected, QamTest::ErrorLines());
  EXPECT_FALSE(TheLex.IsOk());
}

TEST(QamLexStream, ErrorsGoToStandardOutputWithoutFunction)
{
  std::string path = QamTest::WriteTemp("1");
  QamLexStream lex;
  ASSERT_TRUE(lex.Open(path.c_str()));
  lex.AddToken(&TokInt);
  testing::internal::CaptureStdout();
  lex.Next(TokIdent);
  // A client's own message is still printed after the scanner has failed, with the place repeated.
  lex.Error("Own message");
  EXPECT_EQ("Error in " + path + " line 1.\n1\nError in " + path + " line 1.\n1\nOwn message\n",
            testing::internal::GetCapturedStdout());
}

TEST(QamLexStream, OpenFailureAndMisuse)
{
  QamLexStream lex;
  EXPECT_FALSE(lex.Open("/no/such/file"));
  EXPECT_FALSE(lex.IsOk());
  EXPECT_FALSE(lex.Next());
  // The check stops the process, so it runs in a child whose error output must mention aToken.
  EXPECT_DEATH(lex.AddToken(nullptr), "aToken");
}
