/*
 * Checks how QamRestoreStream reads block files, from values written by QamSaveStream to texts
 * that are broken on purpose. Opening parses the text; a test then enters blocks with BeginBlock
 * or NextBlock, reads entries of the current block with Get and leaves with EndBlock, and entering
 * and leaving have to balance. Errors are collected in QamTest::ErrorLines, which the helpers
 * clear before each text. The last tests open a text with an outline depth, where deeper blocks
 * are held as heads, and demand the same results as from a text parsed whole.
 */
#include "QamRestoreStream.h"
#include "QamBlock.h"
#include "QamSaveStream.h"
#include "QamTestSupport.h"
#include "QamVariable.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <string>
#include <vector>

namespace {

// Opens a restore stream on a text, collecting its error lines.
void OpenText(QamRestoreStream& aRestore, const std::string& aText, std::string* aPath = nullptr)
{
  std::string path = QamTest::WriteTemp(aText, "restore.txt");
  if (aPath)
    *aPath = path;
  // Has to be set before Open, because Open already parses and reports. Open returns true for a
  // text that does not parse as well; IsOk tells the two apart.
  aRestore.SetErrorFunction(QamTest::CollectError);
  QamTest::ErrorLines().clear();
  ASSERT_TRUE(aRestore.Open(path.c_str()));
}

} // namespace

TEST(QamRestoreStream, RoundTrip)
{
  // Holds what quoting can get wrong: quotes, backslashes, control characters, printf directives,
  // bytes beyond ASCII and a backslash right before the closing quote.
  const std::string awkward = "q\"uote \\back\\slash\\ \ttab\nline\r %s %d\b\f \xe9\xff end\\";
  // Longer than 65536 characters and made of percent signs, so neither a buffer of that size nor
  // use as a format string would go unnoticed.
  const std::string huge(70000, '%');
  std::string path = QamTest::TempDir() + "/round.txt";
  {
    QamSaveStream save;
    ASSERT_TRUE(save.Open(path.c_str(), "Round \"trip\""));
    save.BeginBlock("Dump", awkward.c_str());
    save.Add("Awkward", awkward.c_str());
    save.Add("Huge", huge.c_str());
    save.Add("Empty", "");
    save.Add("Yes", true);
    save.Add("No", false);
    save.Add("Char", static_cast<char>(-128));
    save.Add("Short", static_cast<short>(32767));
    save.Add("Int", INT_MIN);
    save.Add("Minus", -5);
    save.Add("Long", LONG_MIN);
    save.Add("Float", -0.125f);
    save.Add("Double", 1234567.875);
    // A real with a whole value: it has to be written so that it reads back as a real, since Get
    // refuses it as an integer further down.
    save.Add("Two", 2.0);
    for (int i = 0; i < 2; i++) {
      // The second Item gets a null text, which has to read back as an empty one.
      save.BeginBlock("Item", i == 0 ? "first" : nullptr);
      // The reader has to pass over this line, backslash included, without taking it for an entry.
      save.AddComment("comment \\ inside");
      save.Add("Index", i);
      save.BeginBlock("Deeper");
      save.Add("Index", 10 + i);
      save.EndBlock();
      save.EndBlock();
    }
    save.BeginBlock("Other");
    save.EndBlock();
    save.EndBlock();
    ASSERT_TRUE(save.Close());
  }
  QamRestoreStream restore;
  ASSERT_TRUE(restore.Open(path.c_str()));
  ASSERT_TRUE(restore.IsOk());
  EXPECT_EQ(0, restore.ErrorLine());
  OrkDString text;
  ASSERT_TRUE(restore.BeginBlock("Dump", text));
  EXPECT_EQ(std::string(text), awkward);
  OrkDString value;
  EXPECT_TRUE(restore.Get("Awkward", value));
  EXPECT_EQ(std::string(value), awkward);
  EXPECT_TRUE(restore.Get("Huge", value));
  EXPECT_EQ(std::string(value), huge);
  EXPECT_TRUE(restore.Get("Empty", value));
  EXPECT_TRUE(value.IsEmpty());
  bool yes = false, no = true;
  EXPECT_TRUE(restore.Get("Yes", yes));
  EXPECT_TRUE(restore.Get("No", no));
  EXPECT_TRUE(yes);
  EXPECT_FALSE(no);
  char c = 0;
  short s = 0;
  int i = 0, minus = 0;
  long l = 0;
  float f = 0;
  double d = 0, two = 0;
  EXPECT_TRUE(restore.Get("Char", c));
  EXPECT_EQ(-128, c);
  EXPECT_TRUE(restore.Get("Short", s));
  EXPECT_EQ(32767, s);
  EXPECT_TRUE(restore.Get("Int", i));
  EXPECT_EQ(INT_MIN, i);
  EXPECT_TRUE(restore.Get("Minus", minus));
  EXPECT_EQ(-5, minus);
  EXPECT_TRUE(restore.Get("Long", l));
  EXPECT_EQ(LONG_MIN, l);
  EXPECT_TRUE(restore.Get("Float", f));
  EXPECT_EQ(-0.125f, f);
  EXPECT_TRUE(restore.Get("Double", d));
  EXPECT_EQ(1234567.875, d);
  EXPECT_TRUE(restore.Get("Two", two));
  EXPECT_EQ(2.0, two);
  // Get does not convert between kinds; it returns false for a wrong kind just as for a missing
  // name, and the stream stays ok.
  EXPECT_FALSE(restore.Get("Two", i)) << "a real is not an integer";
  EXPECT_FALSE(restore.Get("Int", d)) << "an integer is not a real";
  EXPECT_FALSE(restore.Get("Int", value)) << "an integer is not a string";
  EXPECT_FALSE(restore.Get("Missing", i));

  // Asking twice for the same name gives the blocks in file order. Index exists in Item and in
  // Deeper, and Get looks in the current block: for the second Item it gives 1 outside and 11
  // inside.
  for (int item = 0; item < 2; item++) {
    ASSERT_TRUE(restore.BeginBlock("Item", text)) << item;
    EXPECT_EQ(text, item == 0 ? "first" : "");
    EXPECT_TRUE(restore.Get("Index", i));
    EXPECT_EQ(item, i);
    ASSERT_TRUE(restore.BeginBlock("Deeper", text));
    EXPECT_TRUE(restore.Get("Index", i));
    EXPECT_EQ(10 + item, i);
    restore.EndBlock();
    restore.EndBlock();
  }
  EXPECT_FALSE(restore.BeginBlock("Item", text)) << "each block is delivered once";
  EXPECT_TRUE(restore.Get("Int", i)) << "leaving nested blocks keeps the entries of their parent";
  EXPECT_EQ(INT_MIN, i);
  OrkDString name;
  // NextBlock passes over the two Items already entered by name and gives the remaining block.
  ASSERT_TRUE(restore.NextBlock(name, text));
  EXPECT_EQ(name, "Other");
  restore.EndBlock();
  EXPECT_FALSE(restore.NextBlock(name, text));
  restore.EndBlock();
  EXPECT_TRUE(restore.IsOk());
  // Dump was left just before, so this call has no block to leave and marks the stream as failed.
  restore.EndBlock();
  EXPECT_FALSE(restore.IsOk()) << "leaving more blocks than were entered";
}

TEST(QamRestoreStream, WhatTheReaderAccepts)
{
  QamRestoreStream restore;
  // Loose punctuation between entries, a bare word as the block's text, comments, and a second
  // outermost block are all let through without an error.
  OpenText(restore, "// leading comment\n\n%Top : plain_ident // trailing\n{\n  ! , ( ) * & \n"
                    "  T = TRUE; F = FALSE; Word = something;\n  Neg = - 7;\n  Real = -1.5e2;\n"
                    "  Big = 99999999999999999999; Small = -99999999999999999999;\n  Dot = .; MinusDot = -.;\n"
                    "  Dup = 1; Dup = 2;\n}\n%Ignored { }\n");
  EXPECT_TRUE(restore.IsOk()) << QamTest::ErrorLines().size();
  OrkDString text;
  ASSERT_TRUE(restore.BeginBlock("Top", text));
  EXPECT_EQ(text, "plain_ident");
  bool flag = true;
  char c;
  int i = 0;
  long l = 0;
  double d = 1;
  OrkDString value;
  EXPECT_FALSE(restore.Get("T", flag)) << "TRUE is kept but not given as bool";
  EXPECT_FALSE(restore.Get("F", c));
  EXPECT_FALSE(restore.Get("Word", value));
  EXPECT_TRUE(restore.Get("Neg", i));
  EXPECT_EQ(-7, i);
  EXPECT_TRUE(restore.Get("Real", d));
  EXPECT_EQ(-150.0, d);
  // The twenty nines fit neither int nor long. As an int the entry is refused and i keeps its
  // value; as a long it is held at the limit, LONG_MAX here and LONG_MIN for Small.
  EXPECT_FALSE(restore.Get("Big", i)) << "beyond int";
  EXPECT_TRUE(restore.Get("Big", l));
  EXPECT_EQ(LONG_MAX, l);
  EXPECT_TRUE(restore.Get("Small", l));
  EXPECT_EQ(LONG_MIN, l);
  // A point without digits counts as the real 0.
  EXPECT_TRUE(restore.Get("Dot", d));
  EXPECT_EQ(0.0, d);
  EXPECT_TRUE(restore.Get("MinusDot", d));
  EXPECT_EQ(0.0, d);
  EXPECT_TRUE(restore.Get("Dup", i));
  EXPECT_EQ(1, i) << "the first entry of a name";
  EXPECT_TRUE(QamTest::ErrorLines().empty());
}

// Each error names the line that holds it, also where the scanner sees it
// only at the next line's items.
TEST(QamRestoreStream, ParseErrorsNameFileAndLine)
{
  // messages starts with the source line as it stands in the text, followed by the explanation
  // where the reader gives one.
  struct Case { std::string text; int line; std::vector<std::string> messages; };
  const Case cases[] = {
    {"%A\n{\n  x = 1;\n", 3, {"  x = 1;", "Unexpected end of file."}},
    {"%A\n{\n  x = 1;", 3, {"  x = 1;", "Unexpected end of file."}},
    {"%A {\n x = {;\n}", 2, {" x = {;", "string, int, float or bool expected."}},
    {"%A {\n x = -y;\n}", 2, {" x = -y;", "string, int, float or bool expected."}},
    {"%A { x = ", 1, {"%A { x = ", "string, int, float or bool expected."}},
    {"%A {\n x =\n", 2, {" x =", "string, int, float or bool expected."}},
    {"%A : 5 { }", 1, {"%A : 5 { }", "Syntax error"}},
    {"%A {\n 5 = 3;\n}", 2, {" 5 = 3;"}},
    {"%A {\n x = 3\n}", 2, {" x = 3"}},
    {"%A {\n x = 3\n y = 4;\n}", 2, {" x = 3"}},
    {"%A {\n x = 3\n", 2, {" x = 3", "Unexpected end of file."}},
    {"%A {\n x 3;\n y = 4;\n}", 2, {" x 3;"}},
    {"%A {\n x \"3\";\n}", 2, {" x \"3\";"}},
    {"%A {\n x = 12y;\n y = 4;\n}", 2, {" x = 12y;"}},
    {"%A {\n x = 7 5;\n y = 4;\n}", 2, {" x = 7 5;"}},
    {"%A {\n x = 1.2.3;\n}", 2, {" x = 1.2.3;"}},
    {"%A {\n x = \"open;\n y = \"closed\";\n}", 2, {" x = \"open;"}},
    {"%A {\n y = 4;\n x = \"open;\n}", 3, {" x = \"open;", "string, int, float or bool expected."}},
    {"%A {\n x = 1;\n %B\n", 3, {" %B", "Unexpected end of file."}},
    {"%A (", 1, {"%A ("}},
    {"// comment\nA\n{\n}\n", 2, {"A"}},
    {"{", 1, {"{"}},
    {"", 1, {"", "Unexpected end of file."}},
  };
  for (const Case& c : cases) {
    QamRestoreStream restore;
    std::string path;
    OpenText(restore, c.text, &path);
    // A text that does not parse still leaves the stream open; only IsOk turns false.
    EXPECT_TRUE(restore.IsOpen());
    EXPECT_FALSE(restore.IsOk()) << c.text;
    EXPECT_EQ(c.line, restore.ErrorLine()) << c.text;
    std::vector<std::string> expected = {"Error in " + path + " line " + std::to_string(c.line) + "."};
    expected.insert(expected.end(), c.messages.begin(), c.messages.end());
    // Comparing the whole list also proves that nothing is reported after the first error.
    EXPECT_EQ(expected, QamTest::ErrorLines()) << c.text;
  }
}

TEST(QamRestoreStream, HalfReadFileKeepsWhatWasRead)
{
  QamRestoreStream restore;
  OpenText(restore, "%A {\n  x = 1;\n  %B { y = 2; }\n  z = ;\n");
  EXPECT_FALSE(restore.IsOk());
  OrkDString text;
  ASSERT_TRUE(restore.BeginBlock("A", text));
  int x = 0;
  EXPECT_TRUE(restore.Get("x", x));
  EXPECT_TRUE(restore.BeginBlock("B", text));
}

TEST(QamRestoreStream, DifferentOutermostName)
{
  QamRestoreStream restore;
  OpenText(restore, "%Actual { }");
  OrkDString text;
  EXPECT_FALSE(restore.BeginBlock("Wanted", text));
  // This message is a single line with its own newline and names no file or line, unlike the parse
  // errors.
  EXPECT_EQ(std::vector<std::string>{"Qam: Different block names 'Wanted' and 'Actual'\n"}, QamTest::ErrorLines());
  OrkDString name;
  // The failed BeginBlock has not used up the block, so it can still be taken under its real name.
  EXPECT_TRUE(restore.NextBlock(name, text));
  EXPECT_EQ(name, "Actual");
}

TEST(QamRestoreStream, OpeningRules)
{
  QamRestoreStream restore;
  OrkDString text, name;
  EXPECT_FALSE(restore.BeginBlock("A", text)) << "nothing parsed";
  EXPECT_FALSE(restore.NextBlock(name, text));
  EXPECT_FALSE(restore.Open("/no/such/file"));
  EXPECT_FALSE(restore.IsOpen());
  EXPECT_FALSE(restore.IsOk());
  std::string path = QamTest::WriteTemp("%A { }");
  // A failed Open does not spoil the stream: the next one may succeed and makes it ok again. After
  // a success a further Open is refused, and the state of the first file stays.
  EXPECT_TRUE(restore.Open(path.c_str()));
  EXPECT_FALSE(restore.Open(path.c_str())) << "one file per stream";
  EXPECT_TRUE(restore.IsOk());
}

TEST(QamRestoreStream, GetOutsideABlockStops)
{
  QamRestoreStream restore;
  OpenText(restore, "%A { x = 1; }");
  int x;
  // Outside every block there is nothing to look in, so Get stops the process instead of returning
  // false; the output has to mention TheCurrentBlock.
  EXPECT_DEATH(restore.Get("x", x), "TheCurrentBlock");
}

TEST(QamRestoreStream, DeepNestingIsRefused)
{
  // None of the 1200 blocks is closed, so the text would fail in any case; the message checked
  // below is what proves that the depth limit struck first.
  std::string text;
  for (int i = 0; i < 1200; i++)
    text += "%b{";
  QamRestoreStream restore;
  OpenText(restore, text);
  EXPECT_FALSE(restore.IsOk());
  ASSERT_FALSE(QamTest::ErrorLines().empty());
  EXPECT_EQ("Blocks nested too deeply.", QamTest::ErrorLines().back());
}

TEST(QamRestoreStream, BlockLineNamesTheLineOfTheBlocksHead)
{
  QamRestoreStream restore;
  // The braces of Outer and A stand a line below their names, so a reader that noted the brace
  // would give 3 and 6 instead of 2 and 5.
  OpenText(restore, "// comment\n%Outer\n{\n  x = 1;\n  %A : \"a\"\n  {\n  }\n  %B { }\n}\n");
  EXPECT_EQ(0, restore.BlockLine()) << "outside every block";
  OrkDString name, text;
  ASSERT_TRUE(restore.BeginBlock("Outer", text));
  EXPECT_EQ(2, restore.BlockLine());
  const std::pair<const char*, int> blocks[] = {{"A", 5}, {"B", 8}};
  for (const auto& block : blocks) {
    ASSERT_TRUE(restore.NextBlock(name, text));
    EXPECT_EQ(name, block.first);
    EXPECT_EQ(block.second, restore.BlockLine()) << block.first;
    restore.EndBlock();
  }
  // After A and B have been left, the line is again that of the enclosing block.
  EXPECT_EQ(2, restore.BlockLine());
}

namespace {

// Every block the stream holds, entered depth first, as lines of names,
// texts and entries (their string values).
void Walk(QamRestoreStream& aRestore, std::vector<std::string>& aOut)
{
  OrkDString name, text;
  while (aRestore.NextBlock(name, text)) {
    aOut.push_back("%" + std::string(name) + " : " + std::string(text));
    OrkDStringOrkTmpArray entries;
    aRestore.GetEntryNames(entries);
    for (int i = 0; i < entries.Size(); i++) {
      OrkDString value;
      int number = 0;
      // Tries a string first and then an integer, so h = 15 gives "h = 15". An entry of another
      // kind keeps an empty value.
      if (!aRestore.Get(entries[i], value) && aRestore.Get(entries[i], number))
        value.Format("%d", number);
      aOut.push_back(std::string(entries[i]) + " = " + std::string(value));
    }
    // Works on the block just entered; EndBlock then returns to its parent, where the loop goes on
    // with the next block.
    Walk(aRestore, aOut);
    aRestore.EndBlock();
  }
}

// The walk of a text parsed whole or with the blocks of aOutlineDepth
// held as heads; the error lines, and whether it parsed, at the end.
std::vector<std::string> Parsed(const std::string& aText, int aOutlineDepth)
{
  QamRestoreStream restore;
  restore.SetErrorFunction(QamTest::CollectError);
  QamTest::ErrorLines().clear();
  OrkDString text;
  std::vector<std::string> out;
  // The entries of Top itself are not listed, since Walk starts with the blocks inside it. A depth
  // of 0 parses the text whole.
  if (restore.OpenText("items.txt", aText, aOutlineDepth) && restore.BeginBlock("Top", text))
    Walk(restore, out);
  // The errors are added after the walk, so those that come up only when a held block is read are
  // included.
  out.insert(out.end(), QamTest::ErrorLines().begin(), QamTest::ErrorLines().end());
  out.push_back(restore.IsOk() ? "ok" : "not ok");
  return out;
}

} // namespace

TEST(QamRestoreStream, BlocksHeldAsHeadsReadAsParsedWhole)
{
  // The second text goes five blocks deep, so even with depth 3 its only entry, d, lies below the
  // blocks held as heads.
  const char* const texts[] = {
      "%Top\n{\n  %S\n  {\n    %I : \"one\"\n    {\n      a = \"x\";\n      %R { h = 15; }\n      %R { h = 7; }\n"
      "    }\n    %I : two { b = 2; }\n  }\n  %T { c = 3; }\n}\n",
      "%Top { %S { %I { %J { %K { d = 4; } } } } }",
  };
  for (const char* text : texts)
    for (int depth : {1, 2, 3})
      EXPECT_EQ(Parsed(text, 0), Parsed(text, depth)) << text << " held from depth " << depth;
}

// A text that does not parse says the same; the bodies of the blocks held
// as heads are not read again after it.
TEST(QamRestoreStream, BlocksHeldAsHeadsFailAsParsedWhole)
{
  // The first text lacks a value after "b =", the second lacks its last two closing braces.
  const char* const texts[] = {
      "%Top { %S { %I { a = 1; } %I { b = ; } } }",
      "%Top { %S { %I { a = 1; %J { b = 2; } }",
  };
  for (const char* text : texts) {
    std::vector<std::string> whole = Parsed(text, 0);
    for (int depth : {1, 2, 3}) {
      std::vector<std::string> held = Parsed(text, depth);
      // Makes sure there are four lines to step back over below.
      ASSERT_GE(held.size(), 4u);
      // Only the end is compared: place line, source line, message and "not ok". The blocks listed
      // before may differ, because held bodies are not read once the text has failed.
      EXPECT_EQ(std::vector<std::string>(whole.end() - 4, whole.end()),
                std::vector<std::string>(held.end() - 4, held.end()))
          << text << " held from depth " << depth;
    }
  }
}

TEST(QamRestoreStream, ALookAheadSeesWholeBlocksOfTheWantedNames)
{
  QamRestoreStream restore;
  const std::string text = "%Top { %S { %I : a { x = \"1\"; } } %W { %I : b { y = \"2\"; } } %V { %I : c { } } }";
  // With depth 2 the items inside S, W and V lie in held blocks, so the look-ahead has to provide
  // their contents itself.
  ASSERT_TRUE(restore.OpenText("ahead.txt", text, 2));
  OrkDString name;
  ASSERT_TRUE(restore.BeginBlock("Top", name));
  std::vector<std::string> seen;
  // The first function chooses blocks by name and turns V away; the second is called with each
  // chosen block. S and W hold one item each, so i is 0 and the entry sought is x in S and y in W.
  restore.LookAhead([](const char* aName) { return aName[0] != 'V'; },
                    [&](const QamBlock& aBlock) {
                      for (int i = 0; i < aBlock.NumberOfBlocks(); i++) {
                        OrkDString value;
                        const QamBlock& item = aBlock.Block(i);
                        item.GetText(name);
                        QamVariable* entry = item.FindVariable(i == 0 && aBlock.Name()[0] == 'S' ? "x" : "y");
                        seen.push_back(std::string(aBlock.Name()) + "/" + std::string(name) + "/" +
                                       (entry != nullptr && entry->GetString(value) ? "entry" : "none"));
                      }
                    });
  EXPECT_EQ((std::vector<std::string>{"S/a/entry", "W/b/entry"}), seen);
  // The look-ahead has not moved the reader: the first NextBlock still enters S, the second its
  // item, where x is found. The names and texts are not needed, so one string takes both.
  ASSERT_TRUE(restore.NextBlock(name, name));
  ASSERT_TRUE(restore.NextBlock(name, name));
  OrkDString x;
  EXPECT_TRUE(restore.Get("x", x));
  EXPECT_EQ(x, "1");
}
