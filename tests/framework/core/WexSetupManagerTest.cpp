/*
 * Exercises the setup manager on a database in a temporary directory: text sources are compiled
 * into libraries and read back through message ids, library lookups and resources. Tests write a
 * source with WriteFile, compile it with Load and compare the console output, or the texts that
 * TextOf gets through a status. WexSetupMgr and WexSetupDB are globals which the base fixture
 * opens and closes, so a test that needs a fresh manager goes through CloseSetup and OpenSetup. A
 * second fixture removes the database beforehand and tests OpenSetupDatabase without a manager.
 * Items of a library are looked up inside a transaction on WexSetupDB.
 */
#include "WexSetupTestDb.h"

#include "WexMdlSourceFile.h"
#include "WexMdlText.h"
#include "WexMdlTextFont.h"
#include "WexMsgString.h"
#include "WexStatus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using testing::HasSubstr;

#include <cstring>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {
// Pairs of name and value, handed to the status in the order given.
typedef std::vector<std::pair<const char*, const char*>> Parameters;

// TheOutput holds the output of the last Load only, so a test has to check it before it loads
// again.
class WexSetupManagerTest : public WexSetupTestDb
{
protected:
  // Compiles the file and answers the result; the console output goes to TheOutput.
  bool Load(const std::string& aPath)
  {
    // The capture is ended before the result is answered, on success and failure alike, because
    // gtest aborts when a second capture starts while one is open.
    testing::internal::CaptureStdout();
    bool result = WexSetupMgr->LoadSource(aPath.c_str());
    TheOutput = testing::internal::GetCapturedStdout();
    return result;
  }

  // The text of a status of that id and parameters.
  static std::string TextOf(const char* aIdName, const Parameters& aParameters = {})
  {
    WexId id;
    id.SetByName(aIdName);
    WexStatusWexHandle status;
    status.Create("WexStatus");
    status->SetId(id);
    for (const auto& parameter : aParameters)
      status->AddParameter(parameter.first, parameter.second);
    OrkDString text;
    // A missing text is also printed as an error line; that output is dropped here, as callers
    // compare only the returned text. The capture also means that TextOf must not be called while
    // the caller has one open.
    testing::internal::CaptureStdout();
    status->GetText(text);
    testing::internal::GetCapturedStdout();
    // The characters are copied into the answered string before the local text is destroyed.
    return static_cast<const char*>(text);
  }

  // The library is chosen by a pointer to the manager's getter, so one helper serves messages,
  // fonts, tools and source files. It starts and commits a transaction of its own; the tests call
  // it outside theirs.
  bool HasItem(void (WexSetupManager::*aGetter)(WexModelOrkHandle&) const, const char* aName)
  {
    WexModelOrkHandle library;
    (WexSetupMgr->*aGetter)(library);
    WexSetupDB.StartTransaction();
    bool has = library->HasLibItem(aName);
    WexSetupDB.CommitTransaction();
    return has;
  }

  std::string TheOutput;
};

TEST_F(WexSetupManagerTest, MessageTextsAreFoundWithTheirParametersFilledIn)
{
  // The placeholder stands twice in the first text and both places must be filled: with abc the
  // result is "abc exists; abc!". The comment line and the comment behind an entry must not
  // disturb the compile.
  std::string path = WriteFile("texts.msg",
                               "// texts\n"
                               "WexIdErrLibItemExists = \"${LibItemName} exists; ${LibItemName}!\";\n"
                               "WexIdErrInternalError = \"Oops.\"; // trailing comment\n");
  ASSERT_TRUE(Load(path)) << TheOutput;
  // A compile that succeeds is silent.
  EXPECT_EQ("", TheOutput);
  EXPECT_EQ("abc exists; abc!", TextOf("WexIdErrLibItemExists", {{"LibItemName", "abc"}}));
  EXPECT_EQ("Oops.", TextOf("WexIdErrInternalError"));
  EXPECT_TRUE(HasItem(&WexSetupManager::GetMessageLib, "WexIdErrInternalError"));
}

TEST_F(WexSetupManagerTest, ALaterEntryOfAnIdReplacesTheEarlierOne)
{
  ASSERT_TRUE(Load(WriteFile("a.msg", "WexIdErrInternalError = \"first\";\n")));
  // Replacing is checked across sources and within one: second takes the place of first from the
  // other file, then third that of second.
  ASSERT_TRUE(Load(WriteFile("b.msg", "WexIdErrInternalError = \"second\";\n"
                                      "WexIdErrInternalError = \"third\";\n")));
  EXPECT_EQ("third", TextOf("WexIdErrInternalError"));
}

TEST_F(WexSetupManagerTest, MessageTextsSurviveClosingAndReopeningReadOnly)
{
  ASSERT_TRUE(Load(WriteFile("a.msg", "TykIdQueryCreateDB = \"Create ${FileName}?\";\n")));
  // A new manager on the reopened database has compiled nothing, so the text can only come from
  // what was stored.
  CloseSetup();
  OpenSetup(false, false);
  EXPECT_EQ("Create /data/tramvok?", TextOf("TykIdQueryCreateDB", {{"FileName", "/data/tramvok"}}));
}

TEST_F(WexSetupManagerTest, AReadOnlyDatabaseWithoutLibrariesFindsNoTexts)
{
  // SetUp has already made a database with a manager on it. It is removed and a new one is created
  // by OpenSetupDatabase alone, with no manager initialised, so that it is still without libraries
  // when it is opened read-only.
  CloseSetup();
  std::filesystem::remove_all(TheDir);
  std::filesystem::create_directories(TheDir);
  OrkDString error;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(OpenSetupDatabase(SetupName().c_str(), error, false, true));
  testing::internal::GetCapturedStdout();
  // CloseSetup has deleted the manager above and none was made since, so only the database has to
  // be closed before it is opened again.
  WexSetupDB.Close();
  OpenSetup(false, false);
  WexId id;
  id.SetByName("WexIdErrInternalError");
  WexMsgStringOrkHandle message;
  EXPECT_FALSE(WexSetupMgr->GetMsgString(id, message));
  // Without an entry the status still answers a text, which names the id.
  EXPECT_EQ("Message text not found (WexIdErrInternalError).", TextOf("WexIdErrInternalError"));
  std::string path = WriteFile("a.msg", "WexIdErrInternalError = \"x\";\n");
  // Compiling and adding to the make list both write to the database, so each is refused, with a
  // message of its own.
  EXPECT_FALSE(Load(path));
  EXPECT_NE(std::string::npos, TheOutput.find("opened read-only: cannot compile a source"));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(WexSetupMgr->AddMakeFile(path.c_str()));
  EXPECT_NE(std::string::npos,
            testing::internal::GetCapturedStdout().find("opened read-only: cannot add a source"));
}

class WexOpenSetupDatabaseTest : public WexSetupTestDb
{
protected:
  // The base fixture leaves an open database behind. It is closed and its file deleted, so that
  // each test starts with the directory but no database; the file carries ".db" after the name
  // given to OpenSetupDatabase.
  void SetUp() override
  {
    WexSetupTestDb::SetUp();
    CloseSetup();
    std::filesystem::remove(SetupName() + ".db");
  }

  // Opens (and then closes) the database; the console output goes to TheOutput.
  bool Open(const std::string& aName, bool aWritable, bool aCreate, bool* aReadOnly = nullptr)
  {
    testing::internal::CaptureStdout();
    bool result = OpenSetupDatabase(aName.c_str(), TheError, aWritable, aCreate);
    TheOutput = testing::internal::GetCapturedStdout();
    // The state has to be asked before CloseSetup below closes the database.
    if (aReadOnly != nullptr)
      *aReadOnly = WexSetupDB.IsReadOnly();
    // The registered setup database must follow the result: WexSetupDB after a success, null after
    // a failure. This is checked before CloseSetup, which sets it to null in either case.
    EXPECT_EQ(result ? &WexSetupDB : nullptr, WexGetSetupDatabase());
    // No manager exists in this fixture after SetUp; CloseSetup then deletes a null pointer, which
    // does nothing.
    CloseSetup();
    return result;
  }

  OrkDString TheError;
  std::string TheOutput;
};

TEST_F(WexOpenSetupDatabaseTest, AnEmptyNameIsReported)
{
  // The empty name is refused although writing and creating are both allowed.
  EXPECT_FALSE(Open("", true, true));
  EXPECT_STREQ("Cannot fetch setup database name.", TheError);
}

TEST_F(WexOpenSetupDatabaseTest, AMissingDatabaseIsCreatedOnlyWhenAsked)
{
  // Leave to write is not leave to create: the open fails and no file may appear.
  EXPECT_FALSE(Open(SetupName(), true, false));
  EXPECT_NE(nullptr, strstr(TheError, "Cannot open database")) << TheError;
  EXPECT_FALSE(std::filesystem::exists(SetupName() + ".db"));
  // It starts as the opposite of the expected value, so an answer that was never written would
  // fail the check below.
  bool readOnly = true;
  // A database that had to be created is writable even though aWritable is false. The same call
  // again finds it there, prints nothing and opens it read-only, so the two arguments act
  // independently once the file exists.
  EXPECT_TRUE(Open(SetupName(), false, true, &readOnly));
  EXPECT_EQ("Create new database: " + SetupName() + "\n", TheOutput);
  EXPECT_FALSE(readOnly);
  EXPECT_TRUE(Open(SetupName(), false, true, &readOnly));
  EXPECT_EQ("", TheOutput);
  EXPECT_TRUE(readOnly);
  EXPECT_TRUE(Open(SetupName(), true, false, &readOnly));
  EXPECT_FALSE(readOnly);
}

TEST_F(WexOpenSetupDatabaseTest, ADamagedDatabaseIsReportedAndLeftAlone)
{
  // This is the very file the database would use, SetupName() with ".db". Creating is allowed in
  // the call, yet a file that exists but cannot be read as a database must not be taken for a
  // missing one and written over.
  std::string path = WriteFile("setup.db", "not a database");
  EXPECT_FALSE(Open(SetupName(), true, true));
  EXPECT_EQ(std::string::npos, TheOutput.find("Create new database")) << TheOutput;
  EXPECT_EQ(nullptr, strstr(TheError, "File already exists")) << TheError;
  EXPECT_FALSE(TheError.IsEmpty());
  std::ifstream in(path);
  // Stream buffer iterators take the bytes as they are, white space included, so the comparison
  // covers the whole file.
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ("not a database", content);
}

TEST_F(WexSetupManagerTest, AnUnknownSuffixIsRefused)
{
  // Only the part behind the last dot counts, and its case matters: texts.msg.bak fails for .bak,
  // texts.MSG for its capitals, and texts has no suffix at all.
  for (const char* name : {"texts.txt", "texts", "texts.msg.bak", "texts.MSG"}) {
    EXPECT_FALSE(Load(WriteFile(name, "WexIdErrInternalError = \"x\";\n"))) << name;
    EXPECT_EQ("***ERROR: Unknown file suffix.\n", TheOutput) << name;
  }
}

// A source is a regular file: a missing one, a FIFO nobody writes to or a
// folder is refused at once with what it is.
TEST_F(WexSetupManagerTest, ASourceThatIsNoFileCannotBeOpened)
{
  // A plain open of a FIFO for reading waits for a writer, so a Load that did not look at the kind
  // of file first would hang the test instead of failing it.
  ASSERT_EQ(0, mkfifo((TheDir / "fifo.msg").c_str(), 0600));
  ASSERT_EQ(0, mkfifo((TheDir / "fifo.ad").c_str(), 0600));
  std::filesystem::create_directory(TheDir / "folder.td");
  const std::pair<const char*, const char*> cases[] = {
      {"none.msg", "No such file or directory"},  {"none.fnt", "No such file or directory"},
      {"none.ad", "No such file or directory"},   {"fifo.msg", "a FIFO, not a regular file"},
      {"fifo.ad", "a FIFO, not a regular file"}, {"folder.td", "a directory, not a regular file"}};
  for (const auto& [name, why] : cases) {
    std::string path = (TheDir / name).string();
    EXPECT_FALSE(Load(path)) << name;
    // The whole output is compared, so the refusal must be one line with nothing before or after
    // it.
    EXPECT_EQ("***ERROR: Cannot open file: " + path + ": " + why + "\n", TheOutput);
  }
}

TEST_F(WexSetupManagerTest, ABrokenSourceFailsNamingFileAndLine)
{
  struct Case {
    const char* Name;
    const char* Text;
    int Line;
    // An empty message is found at position 0 of any output, so such a case checks the place
    // alone.
    const char* Message;
  };
  const Case cases[] = {
    {"number.msg", "WexIdErrInternalError = \"ok\";\n\nWexIdErrUserError = 42;\n", 3,
     "Quoted string or callback must be specified.\n"},
    {"noequal.msg", "WexIdErrInternalError = \"ok\";\nWexIdErrUserError \"x\";\n", 2, ""},
    {"open.msg", "WexIdErrInternalError = \"ok\";\nWexIdErrUserError = \"x\n", 2, ""},
    {"ident.fnt", "Fixed = \"fixed\";\nBold = bold;\n", 2, "Entry not accepted.\n"},
    {"stray.msg", "WexIdErrInternalError = \"ok\";\n?\n", 2, "Entry not accepted.\n"},
  };
  for (const Case& c : cases) {
    std::string path = WriteFile(c.Name, c.Text);
    EXPECT_FALSE(Load(path)) << c.Name;
    std::string place = "Error in " + path + " line " + std::to_string(c.Line) + ".\n";
    EXPECT_NE(std::string::npos, TheOutput.find(place)) << c.Name << ": " << TheOutput;
    EXPECT_NE(std::string::npos, TheOutput.find(c.Message)) << c.Name << ": " << TheOutput;
  }
  // What came before the error stays compiled.
  EXPECT_EQ("ok", TextOf("WexIdErrInternalError"));
  // In ident.fnt the entry Fixed stands before the refused Bold, so the first is filed and the
  // second is not.
  EXPECT_TRUE(HasItem(&WexSetupManager::GetFontLib, "Fixed"));
  EXPECT_FALSE(HasItem(&WexSetupManager::GetFontLib, "Bold"));
}

TEST_F(WexSetupManagerTest, FontAliasesAreFiledUnderTheirAlias)
{
  // Fixed is given twice in one source: the later font name 6x13 replaces fixed, while Bold
  // between them keeps its own.
  ASSERT_TRUE(Load(WriteFile("f.fnt", "// fonts\nFixed = \"fixed\";\nBold = \"-*-bold-*\";\n"
                                      "Fixed = \"6x13\";\n")))
    << TheOutput;
  WexModelOrkHandle fonts;
  WexSetupMgr->GetFontLib(fonts);
  WexSetupDB.StartTransaction();
  WexMdlTextFontOrkHandle font;
  ASSERT_TRUE(fonts->GetLibItemQuiet("Fixed", font));
  OrkDString name;
  font->GetFontName(name);
  EXPECT_STREQ("6x13", name);
  ASSERT_TRUE(fonts->GetLibItemQuiet("Bold", font));
  font->GetFontName(name);
  EXPECT_STREQ("-*-bold-*", name);
  WexSetupDB.CommitTransaction();
}

TEST_F(WexSetupManagerTest, AResourceFileBecomesTheFallbackResources)
{
  ASSERT_TRUE(Load(WriteFile("r.ad", "! comment\n*background: gray\n*foreground: black\n")));
  // The second resource file replaces the whole stored text and is not merged with the first: the
  // foreground line of r.ad must be gone.
  ASSERT_TRUE(Load(WriteFile("s.ad", "*background: white\n")));
  WexSetupDB.StartTransaction();
  WexMdlTextOrkHandle resources;
  WexSetupMgr->GetResources(resources);
  char** lines = resources->GetLines();
  ASSERT_NE(nullptr, lines[0]);
  EXPECT_STREQ("*background: white", lines[0]);
  // The line vector ends with a null pointer. Finding it at index 1 shows that the single line of
  // s.ad is all there is.
  EXPECT_EQ(nullptr, lines[1]);
  WexSetupDB.CommitTransaction();
}

// The framework core alone has no description classes: the frame is read
// and the unknown type refused, and nothing is filed.
TEST_F(WexSetupManagerTest, DescriptionsWithoutTheirClassesAreRefused)
{
  std::string path = WriteFile("tools.td", "% TopLevel: MainTool { }\n");
  EXPECT_FALSE(Load(path));
  EXPECT_THAT(TheOutput, HasSubstr("***ERROR: Cannot create object of type TopLevel.\n"));
  EXPECT_FALSE(HasItem(&WexSetupManager::GetToolLib, "MainTool"));
}

TEST_F(WexSetupManagerTest, TheMakeListTakesEachExistingSourceOnce)
{
  std::string source = WriteFile("a.msg", "WexIdErrInternalError = \"x\";\n");
  std::string other = WriteFile("a.txt", "");
  // The order matters: the first case adds the source, so the second finds it listed and is
  // refused. The file a.txt exists but has a suffix that cannot be compiled, and missing.msg has a
  // known suffix but no file.
  const std::pair<std::string, bool> cases[] = {
    {source, true},
    {source, false},
    {other, false},
    {(TheDir / "missing.msg").string(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.second, WexSetupMgr->AddMakeFile(c.first.c_str())) << c.first;
  // An entry is found under the same full path that was given to AddMakeFile.
  EXPECT_TRUE(HasItem(&WexSetupManager::GetSourceFileLib, source.c_str()));
  EXPECT_FALSE(HasItem(&WexSetupManager::GetSourceFileLib, other.c_str()));
}

TEST_F(WexSetupManagerTest, CompilingASourceOfTheMakeListRecordsItsDate)
{
  std::string source = WriteFile("a.msg", "WexIdErrInternalError = \"x\";\n");
  ASSERT_TRUE(WexSetupMgr->AddMakeFile(source.c_str()));
  WexModelOrkHandle list;
  WexSetupMgr->GetSourceFileLib(list);
  WexMdlSourceFileOrkHandle entry;
  WexSetupDB.StartTransaction();
  ASSERT_TRUE(list->GetLibItemQuiet(source.c_str(), entry));
  // An entry that was only added has never been compiled and so counts as modified.
  EXPECT_TRUE(entry->IsModified());
  WexSetupDB.CommitTransaction();
  // Load runs between two transactions of the test, not inside one.
  ASSERT_TRUE(Load(source));
  WexSetupDB.StartTransaction();
  // The handle taken before the compile is asked again, so it must show the date that Load
  // recorded in the database.
  EXPECT_FALSE(entry->IsModified());
  WexSetupDB.CommitTransaction();
}

TEST_F(WexSetupManagerTest, StrippingRemovesTheMakeListUntilTheNextStart)
{
  // An empty source is enough, as it is only listed and not compiled.
  std::string source = WriteFile("a.msg", "");
  ASSERT_TRUE(WexSetupMgr->AddMakeFile(source.c_str()));
  WexSetupMgr->StripMakeList();
  // After stripping, the manager in use refuses new entries as well; the list does not come back
  // by adding to it.
  EXPECT_FALSE(WexSetupMgr->AddMakeFile(source.c_str()));
  // A new manager on the same database has a make list again, but an empty one: the old source is
  // gone and can be added anew.
  CloseSetup();
  OpenSetup(true, false);
  EXPECT_FALSE(HasItem(&WexSetupManager::GetSourceFileLib, source.c_str()));
  EXPECT_TRUE(WexSetupMgr->AddMakeFile(source.c_str()));
}

TEST_F(WexSetupManagerTest, ModelsAndObjectsAreMadeByTheirProviders)
{
  WexSetupDB.StartTransaction();
  OrkHandle model;
  EXPECT_TRUE(WexSetupMgr->CreateModelInDB("WexModel", model, &WexSetupDB));
  EXPECT_TRUE(model->IsOfType("WexModel"));
  testing::internal::CaptureStdout();
  // The handle still refers to the model made above. A failed creation must empty it, or the
  // caller would go on with the old model.
  EXPECT_FALSE(WexSetupMgr->CreateModelInDB("NoSuchModel", model, &WexSetupDB));
  EXPECT_EQ("***ERROR: Model type NoSuchModel not found.\n", testing::internal::GetCapturedStdout());
  EXPECT_TRUE(model.IsNull());
  WexSetupDB.CommitTransaction();

  WexHandle object;
  // Unlike a model, this object is made without a database, after the transaction was committed.
  EXPECT_TRUE(WexSetupMgr->CreateObject("WexStatus", object));
  EXPECT_TRUE(object->IsOfType("WexStatus"));
  // The same rule as for models: the handle held a status before and must be null after the
  // failure.
  EXPECT_FALSE(WexSetupMgr->CreateObject("NoSuchObject", object));
  EXPECT_TRUE(object.IsNull());
}

// The project's own setup sources, as a data directory is prepared with them.
TEST_F(WexSetupManagerTest, TheProjectSetupSourcesCompile)
{
  int compiled = 0;
  for (const auto& entry : std::filesystem::directory_iterator(ZEMTRA_SOURCE_DIR "/setup")) {
    std::string suffix = entry.path().extension().string();
    // A .td source would be refused in this program, as the test of the descriptions above shows,
    // so such files are passed over.
    if (suffix != ".msg" && suffix != ".fnt" && suffix != ".ad")
      continue;
    EXPECT_TRUE(Load(entry.path().string())) << entry.path() << ": " << TheOutput;
    EXPECT_EQ("", TheOutput);
    compiled++;
  }
  // The loop would also pass on a folder without matching files; the count makes sure that sources
  // were really compiled.
  EXPECT_GE(compiled, 4);
  EXPECT_EQ("The time database /data/tramvok does not exist. Create it?",
            TextOf("TykIdQueryCreateDB", {{"FileName", "/data/tramvok"}}));
  EXPECT_EQ("An item named p1 exists already.",
            TextOf("WexIdErrLibItemExists", {{"LibItemName", "p1"}}));
  EXPECT_EQ("The week 99-12 exists already.", TextOf("TykIdErrWeekExists", {{"WeekId", "99-12"}}));
  EXPECT_TRUE(HasItem(&WexSetupManager::GetFontLib, "WexFixed"));
}

// Every message id known to the program has a text in the project's sources.
TEST_F(WexSetupManagerTest, EveryMessageIdHasAProjectText)
{
  // Only the message sources matter here. They are all loaded before the ids are checked, because
  // a text may stand in whichever of them.
  for (const auto& entry : std::filesystem::directory_iterator(ZEMTRA_SOURCE_DIR "/setup")) {
    if (entry.path().extension() != ".msg")
      continue;
    ASSERT_TRUE(Load(entry.path().string())) << TheOutput;
  }
  OrkDStringOrkTmpArray names;
  WexObjProvider_IdNames(names);
  int checked = 0;
  for (int i = 0; i < names.Size(); i++) {
    std::string name = static_cast<const char*>(names[i]);
    bool isMessage = false;
    // An id is taken for a message by a part of its name: TykIdQueryCreateDB holds IdQuery and is
    // checked, while WexIdAspectTextFile holds none of the five and is passed over.
    for (const char* kind : {"IdErr", "IdWrn", "IdInfo", "IdMsg", "IdQuery"})
      isMessage = isMessage || name.find(kind) != std::string::npos;
    if (!isMessage)
      continue;
    WexId id;
    id.SetByName(name.c_str());
    WexMsgStringOrkHandle message;
    // A missing text does not end the loop, so one run names every id that lacks one.
    EXPECT_TRUE(WexSetupMgr->GetMsgString(id, message)) << name;
    checked++;
  }
  // An empty or much shortened list of names would let the loop pass unnoticed; the lower bound
  // catches that.
  EXPECT_GE(checked, 21);
}
} // namespace
