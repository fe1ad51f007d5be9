/*
 * Exercises the models behind setup sources: a text with its lines, a source file with its stored
 * compile time, and a font entry read from a lexer. New makes each model in the test database. To
 * check what is really stored, a test notes the model's address, calls ReadBack and sets a second
 * handle to that address. File times are set explicitly with SetFileTime, so the comparisons do
 * not depend on the clock.
 */
#include "WexTestDb.h"

#include "WexMdlSourceFile.h"
#include "WexMdlText.h"
#include "WexMdlTextFont.h"
#include "WexTokenDefs.h"

#include "QamLexStream.h"

#include <type_traits>
#include <utime.h>

namespace {
class WexSetupModelsTest : public WexTestDbFixture
{
protected:
  template <class Handle>
  Handle New()
  {
    Handle model;
    model.NewObject(*TheDb);
    return model;
  }

  void SetFileTime(const std::string& aPath, long aTime)
  {
    utimbuf times;
    times.actime = aTime;
    times.modtime = aTime;
    // In a helper a failed ASSERT leaves only the helper: the failure is recorded, but the calling
    // test goes on.
    ASSERT_EQ(0, utime(aPath.c_str(), &times));
  }
};

// The line vector has one owner, so a text cannot be copied.
static_assert(!std::is_copy_constructible<WexMdlText>::value && !std::is_copy_assignable<WexMdlText>::value,
              "WexMdlText owns its line vector");

TEST_F(WexSetupModelsTest, LinesOfAText)
{
  WexMdlTextOrkHandle text = New<WexMdlTextOrkHandle>();
  struct Case
  {
    const char* text;
    int lines;
  };
  // A newline ends a line and does not begin another, so "a\nb\n" and "a\nb" both count 2, a lone
  // newline counts 1 and an empty text 0.
  for (const Case& c : {Case{"a\nb\n", 2}, Case{"a\nb", 2}, Case{"", 0}, Case{"\n", 1}}) {
    text->SetText(c.text);
    EXPECT_EQ(c.lines, text->CountLines()) << c.text;
  }
  text->SetText("a\n\nb");
  char** lines = text->GetLines();
  ASSERT_NE(nullptr, lines);
  EXPECT_STREQ("a", lines[0]);
  EXPECT_STREQ("", lines[1]);
  EXPECT_STREQ("b", lines[2]);
  // The vector is closed by a null pointer, here behind the three lines, of which the middle one
  // is empty.
  EXPECT_EQ(nullptr, lines[3]);
  // The vector is asked for a second time and then freed. The text itself must outlast that, as
  // NextLine reads it next; the pointer in lines is not used any more.
  text->GetLines();
  text->FreeLines();
  int position = 0;
  OrkDString line;
  EXPECT_TRUE(text->NextLine(position, line));
  EXPECT_STREQ("a", line);
  // The position is an offset into the text and moves past the newline: a stands at 0, its newline
  // at 1, so the next line starts at 2.
  EXPECT_EQ(2, position);
  // Offset 3 is the b in "a\n\nb", so the empty line at 2 is skipped on purpose. After b the text
  // is used up: the next call answers false and empties the line.
  position = 3;
  EXPECT_TRUE(text->NextLine(position, line));
  EXPECT_STREQ("b", line);
  EXPECT_FALSE(text->NextLine(position, line));
  EXPECT_STREQ("", line);
}

TEST_F(WexSetupModelsTest, ReadFileTakesTheWholeFile)
{
  WexMdlTextOrkHandle text = New<WexMdlTextOrkHandle>();
  // Newlines at 80, 161 and so on up to 4940 make lines of 80 characters. The last 59 characters
  // have no newline behind them, and ReadFile must not add one.
  std::string big(5000, 'r');
  for (size_t i = 80; i < big.size(); i += 81)
    big[i] = '\n';
  std::string path = Path("big.ad");
  WexTestWriteFile(path, big.c_str());
  // The mark is cleared first, so that finding it set afterwards proves that ReadFile set it.
  text->ClearUpdate();
  OrkDString why;
  EXPECT_TRUE(text->ReadFile(path.c_str(), why));
  EXPECT_TRUE(text->IsUpdated());
  OrkDString read;
  text->GetText(read);
  EXPECT_EQ(big, static_cast<const char*>(read));

  std::string empty = Path("empty.ad");
  WexTestWriteFile(empty, "");
  EXPECT_TRUE(text->ReadFile(empty.c_str(), why)) << "an empty file is an empty text";
  text->GetText(read);
  EXPECT_TRUE(read.IsEmpty());

  // A known text is stored before the failing reads, so that the check at the end can tell whether
  // they touched it.
  text->SetText("kept");
  EXPECT_FALSE(text->ReadFile(Path("missing.ad").c_str(), why));
  EXPECT_STREQ("No such file or directory", why);
  EXPECT_FALSE(text->ReadFile(TheDir.c_str(), why)) << "a directory cannot be read as a file";
  EXPECT_STREQ("a directory, not a regular file", why);
  text->GetText(read);
  EXPECT_STREQ("kept", read) << "the stored text goes only for a whole new one";
}

TEST_F(WexSetupModelsTest, SourceFileIsModifiedUntilCompiledAndAfterATouch)
{
  std::string path = Path("tools.td");
  WexTestWriteFile(path, "x");
  SetFileTime(path, 1000000000);
  WexMdlSourceFileOrkHandle source = New<WexMdlSourceFileOrkHandle>();
  source->SetFileName(path.c_str());
  EXPECT_TRUE(source->Exists());
  EXPECT_TRUE(source->IsModified()) << "never compiled";
  source->UpdateModifiedDate();
  EXPECT_FALSE(source->IsModified());
  long address = source.Address();
  // The second handle gets the model by its address after ReadBack, so its answer rests on the
  // stored compile time.
  ReadBack();
  WexMdlSourceFileOrkHandle again;
  again.SetAddress(address, TheDb.get());
  EXPECT_FALSE(again->IsModified()) << "the compile time is stored";
  // The file is now 100 seconds newer than the stored compile time.
  SetFileTime(path, 1000000100);
  EXPECT_TRUE(again->IsModified());
  OrkDString name;
  again->GetFileName(name);
  EXPECT_EQ(path, static_cast<const char*>(name));

  unlink(path.c_str());
  EXPECT_FALSE(again->Exists());
  EXPECT_FALSE(again->IsModified()) << "a file whose time cannot be read";
}

// The stored compile time is a 32-bit value without sign: times after 2038
// read back as they were written.
TEST_F(WexSetupModelsTest, CompileTimesAfter2038AreKept)
{
  std::string path = Path("late.td");
  WexTestWriteFile(path, "x");
  // 3000000000 lies above 2147483647, the largest signed 32-bit value, but below 4294967296, so it
  // fits only without a sign. A time read back as negative would make the file look modified at
  // once.
  SetFileTime(path, 3000000000L);
  WexMdlSourceFileOrkHandle source = New<WexMdlSourceFileOrkHandle>();
  source->SetFileName(path.c_str());
  source->UpdateModifiedDate();
  long address = source.Address();
  ReadBack();
  WexMdlSourceFileOrkHandle again;
  again.SetAddress(address, TheDb.get());
  EXPECT_FALSE(again->IsModified());
  SetFileTime(path, 3000000100L);
  EXPECT_TRUE(again->IsModified());
}

TEST_F(WexSetupModelsTest, NeverCompiledSurvivesReadingBack)
{
  WexMdlSourceFileOrkHandle source = New<WexMdlSourceFileOrkHandle>();
  // This file is never written. A source that was never compiled counts as modified even so,
  // whereas a compiled one whose file is gone does not.
  source->SetFileName(Path("other.td").c_str());
  long address = source.Address();
  ReadBack();
  WexMdlSourceFileOrkHandle again;
  again.SetAddress(address, TheDb.get());
  EXPECT_TRUE(again->IsModified());
}

TEST_F(WexSetupModelsTest, SourceFileGivesOneTextFileModel)
{
  std::string path = Path("msgs.msg");
  WexTestWriteFile(path, "A = \"a\";\n");
  WexMdlSourceFileOrkHandle source = New<WexMdlSourceFileOrkHandle>();
  source->SetFileName(path.c_str());
  WexTMdlTextFileWexHandle first, second;
  source->GetTextFile(first);
  source->GetTextFile(second);
  // Both calls must answer the same object, so that an edit made through one handle is seen
  // through the other.
  EXPECT_EQ(first, second);
  ASSERT_TRUE(first->Load());
  OrkDString text;
  EXPECT_STREQ("A = \"a\";\n", first->GetText(text));
}

// Adds a lexer over a small font source; Open must be called before ReadSource.
class WexFontSourceTest : public WexSetupModelsTest
{
protected:
  void Open(const char* aText)
  {
    std::string path = Path("fonts.fnt");
    WexTestWriteFile(path, aText);
    ASSERT_TRUE(TheLexer.Open(path.c_str()));
    // Only the kinds of token that an entry is made of are registered. White space and newlines
    // are ignored, so they never reach ReadSource.
    const QamToken* kinds[] = {&TokIdent, &TokDQString, &TokEqual, &TokEOA};
    for (const QamToken* kind : kinds)
      TheLexer.AddToken(kind);
    TheLexer.IgnToken(&TokWhiteSpace);
    TheLexer.IgnToken(&TokNewLine);
    // ReadSource begins with the current token, so the first one has to be fetched here.
    TheLexer.Next();
  }
  QamLexStream TheLexer;
};

TEST_F(WexFontSourceTest, EntryGivesAliasAndFontName)
{
  Open("Fixed = \"-misc-fixed-medium-r-normal--13-*\";");
  WexMdlTextFontOrkHandle font = New<WexMdlTextFontOrkHandle>();
  EXPECT_TRUE(font->ReadSource(TheLexer));
  OrkDString text;
  font->GetAliasName(text);
  EXPECT_STREQ("Fixed", text);
  font->GetFontName(text);
  EXPECT_STREQ("-misc-fixed-medium-r-normal--13-*", text);
}

TEST_F(WexFontSourceTest, IdentifierInsteadOfAStringIsRefused)
{
  // The alias and the equal sign are right; only the missing quotes make the entry fail.
  Open("Fixed = fixed;");
  WexMdlTextFontOrkHandle font = New<WexMdlTextFontOrkHandle>();
  EXPECT_FALSE(font->ReadSource(TheLexer));
}

TEST_F(WexFontSourceTest, FontsDoNotLoadWithoutADisplay)
{
  Open("Fixed = \"fixed\";");
  WexMdlTextFontOrkHandle font = New<WexMdlTextFontOrkHandle>();
  ASSERT_TRUE(font->ReadSource(TheLexer));
  WexTextFontWexHandle loaded;
  OrkIofSetInteractive();
  testing::internal::CaptureStdout();
  EXPECT_FALSE(font->LoadFont(loaded));
  // The message names the font, fixed, and not its alias Fixed.
  EXPECT_EQ("***ERROR: Cannot load font: fixed\n", testing::internal::GetCapturedStdout());
  EXPECT_TRUE(loaded.IsNull()) << "no font object is left";
}
} // namespace
