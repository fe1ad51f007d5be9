/*
 * Compiles small message sources into a library of entries and checks the texts and callbacks that
 * statuses then find there. Compile reads entries from a token stream and files each one under its
 * id name; LibrarySource then answers lookups by that name. While a LibrarySource exists it is the
 * installed message source, so a test compiles first, creates the source next and asks the status
 * last. Lexer errors are collected in a list shared by the tests, which SetUp empties.
 */
#include "WexTestDb.h"

#include "WexCBArgs.h"
#include "WexCBDescr.h"
#include "WexIdDefs.h"
#include "WexMsgString.h"
#include "WexTokenDefs.h"

#include "OrkDString.h"
#include "QamLexStream.h"

#include <cstdarg>

namespace {
// The list is static because CollectError is a plain function with no fixture object to write to.
std::vector<std::string>& LexErrors()
{
  static std::vector<std::string> theErrors;
  return theErrors;
}

void CollectError(const char* aFormat, ...)
{
  va_list args;
  va_start(args, aFormat);
  OrkDString line;
  line.VFormat(aFormat, args);
  va_end(args);
  LexErrors().push_back(static_cast<const char*>(line));
}

// Answers the statuses from a library of message entries filed under their
// id names, as the setup manager does with its message library.
class LibrarySource : public WexMessageSource
{
public:
  // Installing happens in the constructor and removal in the destructor, so the source serves for
  // exactly its own scope. It keeps a reference to the handle, which must therefore outlive it.
  explicit LibrarySource(WexModelOrkHandle& aLibrary) : TheLibrary(aLibrary) { WexSetMessageSource(this); }
  ~LibrarySource() override { WexSetMessageSource(nullptr); }

  // Leaves aOut untouched when the library has no entry under the id's name.
  bool Find(const WexId& aId, WexMsgStringOrkHandle& aOut)
  {
    OrkHandle found;
    if (!TheLibrary->GetLibItemQuiet(aId.GetName(), found))
      return false;
    aOut = found;
    return true;
  }
  // False means that there is no entry; an entry that holds a callback still gives true, with
  // aHasCallback telling the two kinds apart.
  bool GetMsgText(const WexId& aId, OrkDString& aText, bool& aHasCallback) override
  {
    WexMsgStringOrkHandle entry;
    if (!Find(aId, entry))
      return false;
    entry->GetMsg(aText);
    aHasCallback = entry->HasCallback();
    return true;
  }
  void GetMsgCallback(const WexId& aId, WexCBDescr& aOut) override
  {
    WexMsgStringOrkHandle entry;
    if (Find(aId, entry))
      entry->GetCBDescr(aOut);
  }

  WexModelOrkHandle& TheLibrary;
};

class WexMsgStringTest : public WexTestDbFixture
{
protected:
  void SetUp() override
  {
    // The base has to run first, because TheDb is needed to make the library.
    WexTestDbFixture::SetUp();
    LexErrors().clear();
    TheLibrary.NewObject(*TheDb);
  }

  void OpenSource(const char* aText)
  {
    std::string path = Path("source.msg");
    WexTestWriteFile(path, aText);
    ASSERT_TRUE(TheStream.Open(path.c_str()));
    TheStream.SetErrorFunction(CollectError);
    // Integers are registered although no valid entry here uses one, so that a number after the
    // equal sign can be met by the entry's own error message.
    const QamToken* kinds[] = {&TokIdent, &TokDQString, &TokInt, &TokEqual, &TokEOA};
    for (const QamToken* kind : kinds)
      TheStream.AddToken(kind);
    TheStream.IgnToken(&TokWhiteSpace);
    TheStream.IgnToken(&TokNewLine);
  }

  // Compiles every entry of the source into the library; false at the
  // first entry that fails.
  bool Compile(const char* aText)
  {
    OpenSource(aText);
    // Next fetches the first token of an entry before Load takes over the stream.
    while (!TheStream.Eof() && TheStream.Next()) {
      WexMsgStringOrkHandle entry;
      entry.NewObject(*TheDb);
      if (!entry->Load(TheStream))
        return false;
      WexId id;
      // Deleting first lets a later entry replace an earlier one, since a library refuses a name
      // that is taken. The call also fills id, which the next line uses.
      TheLibrary->DeleteLibItemQuiet(entry->GetIdentifier(id).GetName());
      TheLibrary->AddLibItemQuiet(id.GetName(), entry);
    }
    return true;
  }

  WexModelOrkHandle TheLibrary;
  QamLexStream TheStream;
};

TEST_F(WexMsgStringTest, StatusTextsComeFromACompiledSource)
{
  ASSERT_TRUE(Compile("WexIdErrLibItemExists = \"Item ${LibItemName} exists (${LibItemName}).\";\n"
                      "WexIdMsgFileSpooled = \"old\";\n"
                      "WexIdMsgFileSpooled = \"Spooled ${FileName}\";\n"
                      "WexIdTestOnlyInTheSource = \"made by interning\";"))
    << (LexErrors().empty() ? "" : LexErrors().back());
  LibrarySource source(TheLibrary);
  WexStatusWexHandle status;
  status.Create();
  status->SetId(WexIdErrLibItemExists);
  // The value looks like format directives on purpose: it must be inserted literally, and at both
  // places where the parameter is named.
  status->AddParameter("LibItemName", "%s%n");
  OrkDString text;
  EXPECT_STREQ("Item %s%n exists (%s%n).", status->GetText(text));
  status->SetId(WexIdMsgFileSpooled);
  status->AddParameter("FileName", "a.ps");
  EXPECT_STREQ("Spooled a.ps", status->GetText(text)) << "a later entry replaces an earlier one";
  // This id has no constant in the code; looking it up by name must give the same id that reading
  // the source made.
  WexId interned;
  interned.SetByName("WexIdTestOnlyInTheSource");
  status->SetId(interned);
  EXPECT_STREQ("made by interning", status->GetText(text));
  EXPECT_FALSE(status->HasMsgCallback());
}

TEST_F(WexMsgStringTest, CallbackEntriesStandInForTheText)
{
  ASSERT_TRUE(Compile("WexIdWrnFileNotSaved = WexTestAsk(\"one\", \"two, three\");\n"
                      "WexIdInfoCompiledOk = WexTestPlain;"));
  LibrarySource source(TheLibrary);
  WexStatusWexHandle status;
  status.Create();
  status->SetId(WexIdWrnFileNotSaved);
  EXPECT_TRUE(status->HasMsgCallback());
  WexCBDescr descr;
  status->GetMsgCallback(descr);
  EXPECT_STREQ("WexTestAsk", descr.GetName());
  WexCBArgs args;
  descr.FillArgs(args);
  OrkDString dump;
  // The comma inside the quotes does not split the argument, so there are two arguments and not
  // three.
  EXPECT_STREQ("arg #0: one\narg #1: two, three", args.Dump(dump));
  status->SetId(WexIdInfoCompiledOk);
  // The descriptor is reused, so the name and arguments of the previous entry must be gone; an
  // entry without parentheses gives no arguments.
  status->GetMsgCallback(descr);
  EXPECT_STREQ("WexTestPlain", descr.GetName());
  WexCBArgs none;
  descr.FillArgs(none);
  EXPECT_STREQ("", none.Dump(dump));
}

TEST_F(WexMsgStringTest, EntriesAreReadBackFromTheDatabase)
{
  ASSERT_TRUE(Compile("WexIdErrCannotOpenFile = \"Cannot open ${FileName}\";\n"
                      "WexIdErrUserError = WexTestCall(\"x\");"));
  ReadBack();
  LibrarySource source(TheLibrary);
  WexMsgStringOrkHandle entry;
  ASSERT_TRUE(source.Find(WexIdErrCannotOpenFile, entry));
  WexId id;
  EXPECT_EQ(WexIdErrCannotOpenFile, entry->GetIdentifier(id));
  EXPECT_TRUE(entry->HasIdentifier(WexIdErrCannotOpenFile));
  OrkDString text;
  EXPECT_STREQ("Cannot open ${FileName}", entry->GetMsg(text));
  ASSERT_TRUE(source.Find(WexIdErrUserError, entry));
  WexCBDescr descr;
  entry->GetCBDescr(descr);
  EXPECT_STREQ("WexTestCall", descr.GetName());
}

TEST_F(WexMsgStringTest, BadEntriesAreRefused)
{
  struct Case
  {
    const char* source;
    const char* error;
  };
  // The faults are a number as value, empty parentheses, a missing comma and a missing equal sign.
  // An empty error text means that some message must appear but its wording is not compared.
  const Case cases[] = {
    {"WexIdErrInternalError = 12;", "Quoted string or callback must be specified."},
    {"WexIdErrInternalError = WexTestCall();", ""},
    {"WexIdErrInternalError = WexTestCall(\"a\" \"b\");", ""},
    {"WexIdErrInternalError \"text\";", ""},
  };
  for (const Case& c : cases) {
    LexErrors().clear();
    EXPECT_FALSE(Compile(c.source)) << c.source;
    EXPECT_FALSE(LexErrors().empty()) << c.source;
    if (*c.error) {
      EXPECT_EQ(c.error, LexErrors().back()) << c.source;
    }
  }
}

TEST_F(WexMsgStringTest, UndefinedIdIsReported)
{
  OrkIofSetInteractive();
  testing::internal::CaptureStdout();
  // An unknown id is reported but does not make Load fail, so Compile still returns true.
  bool loaded = Compile("WexIdUndefined = \"x\";");
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(loaded) << "reading goes on";
  EXPECT_EQ("***ERROR: Uknown message id: WexIdUndefined\n", out);
}

TEST_F(WexMsgStringTest, KeywordValueAndCopies)
{
  OpenSource("Callback = WexTestGo(\"now\");");
  // Steps over the keyword, so that ReadSource starts with the stream just behind it.
  ASSERT_TRUE(TheStream.Next(TokIdent));
  WexCBDescr descr;
  EXPECT_TRUE(descr.ReadSource(TheStream));
  EXPECT_STREQ("WexTestGo", descr.GetName());
  EXPECT_FALSE(descr.IsEmpty());
  // Reading a source gives only a name; the descriptor counts as resolved once a callback has been
  // set.
  EXPECT_FALSE(descr.IsResolved());

  WexTestPublisherWexHandle publisher;
  publisher.Create();
  WexCBDescr other;
  // Gives other a callback of its own first, so that the copy has to replace one and not just fill
  // an empty place.
  other.SetCallback(publisher->FindCallback("WexTestCount"));
  descr.SetCallback(publisher->FindCallback("WexTestGetText"));
  other.Copy(descr);
  EXPECT_STREQ("WexTestGo", other.GetName());
  ASSERT_TRUE(other.IsResolved());
  EXPECT_NE(descr.GetCallback(), other.GetCallback()) << "each descriptor owns its own callback";
  EXPECT_STREQ("WexTestGetText", other.GetCallback()->GetName());
  // Copying onto itself, and below setting the callback it already has, must not destroy that
  // callback before it is taken over.
  other.Copy(other);
  ASSERT_TRUE(other.IsResolved());
  EXPECT_STREQ("WexTestGetText", other.GetCallback()->GetName());
  other.SetCallback(other.GetCallback());
  EXPECT_TRUE(other.IsResolved());
  publisher.Delete();
}
} // namespace
