/*
 * Exercises the status object, which holds an id, a severity and named parameters, and whose
 * GetText fills the parameters into the text that a message source gives for the id. TestMessages
 * is that source: it registers itself while it lives and counts the lookups, which makes caching
 * visible. The last test runs without a source. Each test releases its status and calls
 * WexTestFlush while the source, where there is one, still exists.
 */
#include "WexTestObjects.h"

#include "WexIdDefs.h"
#include "WexStatus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {
// A message library of a few entries.
class TestMessages : public WexMessageSource
{
public:
  TestMessages() { WexSetMessageSource(this); }
  // Unregistering leaves no pointer to a destroyed source behind, and the test without a source
  // relies on none being set.
  ~TestMessages() override { WexSetMessageSource(nullptr); }

  bool GetMsgText(const WexId& aId, OrkDString& aText, bool& aHasCallback) override
  {
    // Counted before the search, so that failed lookups count too.
    TheLookups++;
    auto entry = TheTexts.find(aId.GetName());
    if (entry == TheTexts.end())
      return false;
    aText = entry->second.c_str();
    aHasCallback = false;
    return true;
  }
  // Nothing is filled in, since GetMsgText reports for each entry that it has no callback.
  void GetMsgCallback(const WexId&, WexCBDescr&) override {}

  // Keyed by the name of the id, as GetMsgText searches it.
  std::map<std::string, std::string> TheTexts;
  int TheLookups = 0;
};

class WexStatusTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TheMessages.TheTexts["WexIdErrLibItemExists"] = "Item ${LibItemName} exists; choose another than ${LibItemName}.";
    // The %s and %n would be acted on if the text were ever used as a format, and ${Other} is a
    // placeholder that no test gives a value.
    TheMessages.TheTexts["WexIdErrCannotOpenFile"] = "Cannot open ${FileName} (%s %n ${Other}).";
    TheStatus.Create();
  }
  void TearDown() override
  {
    // The status goes first and the flush follows; the fixture destroys TheMessages only after
    // TearDown.
    TheStatus.Release();
    WexTestFlush();
  }

  TestMessages TheMessages;
  WexStatusWexHandle TheStatus;
};

TEST_F(WexStatusTest, ParametersFillEveryPlaceholder)
{
  TheStatus->SetId(WexIdErrLibItemExists);
  TheStatus->SetSeverity(WexSeverity::Error);
  // The value holds a %d, which must come out unchanged in both places.
  TheStatus->AddParameter("LibItemName", "week %d 5");
  OrkDString text;
  EXPECT_STREQ("Item week %d 5 exists; choose another than week %d 5.", TheStatus->GetText(text));
  EXPECT_FALSE(TheStatus->IsOk());
  EXPECT_FALSE(TheStatus->HasMsgCallback());
}

TEST_F(WexStatusTest, EmptyNamesAreIgnoredAndTheFirstOfTwoWins)
{
  TheStatus->SetId(WexIdErrCannotOpenFile);
  TheStatus->AddParameter("", "ignored");
  TheStatus->AddParameter("FileName", "/tmp/a");
  // A second value under the same name does not replace the first: text and GetParameter both give
  // /tmp/a.
  TheStatus->AddParameter("FileName", "/tmp/b");
  OrkDString text;
  EXPECT_STREQ("Cannot open /tmp/a (%s %n ${Other}).", TheStatus->GetText(text))
    << "texts are never used as formats; unknown placeholders stay";
  OrkDString value;
  EXPECT_TRUE(TheStatus->GetParameter("FileName", value));
  EXPECT_STREQ("/tmp/a", value);
}

TEST_F(WexStatusTest, MissingTextIsReportedAtEveryUse)
{
  TheStatus->SetId(WexIdErrNoValidPrinter);
  OrkDString text;
  testing::internal::CaptureStdout();
  TheStatus->GetText(text);
  TheStatus->GetText(text);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_STREQ("Message text not found (WexIdErrNoValidPrinter).", text);
  EXPECT_EQ("***ERROR: Message text not found (WexIdErrNoValidPrinter).\n"
            "***ERROR: Message text not found (WexIdErrNoValidPrinter).\n",
            out);
  // A failed lookup is not cached: two calls ask the source twice and print the error twice.
  EXPECT_EQ(2, TheMessages.TheLookups);
}

TEST_F(WexStatusTest, TextIsCachedPerId)
{
  TheStatus->SetId(WexIdErrLibItemExists);
  OrkDString text;
  TheStatus->GetText(text);
  TheStatus->GetText(text);
  EXPECT_EQ(1, TheMessages.TheLookups);
  // Another id makes the cached text invalid, so the count goes from 1 to 2. No parameter is set,
  // so the placeholder stays in the text.
  TheStatus->SetId(WexIdErrCannotOpenFile);
  TheStatus->GetText(text);
  EXPECT_EQ(2, TheMessages.TheLookups);
  EXPECT_STREQ("Cannot open ${FileName} (%s %n ${Other}).", text);
}

TEST_F(WexStatusTest, ClearReturnsToAnEmptyOkStatus)
{
  TheStatus->SetId(WexIdErrLibItemExists);
  TheStatus->SetSeverity(WexSeverity::Warning);
  EXPECT_TRUE(TheStatus->IsWarning());
  TheStatus->AddParameter("LibItemName", "x");
  // Clear has to drop the id, the severity and the parameters together, or the next message would
  // be filled with old values.
  TheStatus->Clear();
  EXPECT_TRUE(TheStatus->IsOk());
  EXPECT_EQ(WexSeverity::Ok, TheStatus->GetSeverity());
  EXPECT_EQ(WexIdUndefined, TheStatus->GetId());
  OrkDString value;
  EXPECT_FALSE(TheStatus->GetParameter("LibItemName", value));
}

// A plain TEST without the fixture, so no TestMessages exists and no source is registered.
TEST(WexStatusWithoutSource, EveryTextIsMissing)
{
  WexStatusWexHandle status;
  status.Create();
  status->SetId(WexIdMsgFileSpooled);
  OrkDString text;
  testing::internal::CaptureStdout();
  EXPECT_STREQ("Message text not found (WexIdMsgFileSpooled).", status->GetText(text));
  EXPECT_FALSE(status->HasMsgCallback());
  testing::internal::GetCapturedStdout();
  status.Release();
  WexTestFlush();
}
} // namespace
