/*
 * Checks the phone list, the project list and the answers about the current user. SetUp stores
 * three persons and three projects with different names, flags and texts. The list tests send a
 * command to a wrapper and read the resulting text and file name from TheWindows, while the last
 * test calls the controller's callbacks itself.
 */
#include "TykToolTestSupport.h"

namespace {
// The person list's phone list and the project list's text, each in the
// text window, and the user-data answers.
class TykListsTest : public TykToolTest
{
protected:
  void SetUp() override
  {
    TykToolTest::SetUp();
    TykTestTransaction transaction;
    TykMdlPersonOrkHandle person;
    TykMdlPerson::FindPerson("ann", person);
    person->SetFirstName("Ann");
    person->SetSurname("Smith");
    person->SetPhoneWork("1234");
    person = NewPerson("bob");
    person->SetFirstName("A");
    NewPerson("carl");
    NewProject("b")->ToggleBillable();
    NewProject("a")->SetClosedFlag(true);
    NewProject("c")->SetDescription("third");
  }
  TykCaughtWindows TheWindows;
};

std::string Body(const std::string& aText)
{
  // Drops the heading, which ends at the first blank line.
  return aText.substr(aText.find("\n\n") + 2);
}
} // namespace

TEST_F(TykListsTest, ThePhoneListIsSortedByTheWholeLine)
{
  WexWrpWexHandle list = TykWrapper("TykWrpLibPerson");
  list->AttachOwnModel();
  TykCall(list, "TykCreatePhoneList");
  ASSERT_EQ(1u, TheWindows.TheTexts.size());
  EXPECT_EQ("PhoneList.txt", TheWindows.TheNames[0]);
  std::string text = TheWindows.TheTexts[0];
  size_t rule = text.find(" =====");
  ASSERT_NE(std::string::npos, rule);
  std::string lines = text.substr(text.find('\n', rule) + 1);
  // A line takes 36 + 13 + 14 + 3 characters and the newline, 67 in all, so 128 leave room for the
  // terminating zero.
  char expected[3][128];
  snprintf(expected[0], sizeof expected[0], " %-35s %12s  %12s   %s\n", "A", "", "", "");
  snprintf(expected[1], sizeof expected[1], " %-35s %12s  %12s   %s\n", "Smith, Ann", "1234", "", "");
  snprintf(expected[2], sizeof expected[2], " %-35s %12s  %12s   %s\n", "carl", "", "", "");
  // By login ann would lead; by line the order is A, Smith, carl, since capitals sort before small
  // letters.
  EXPECT_EQ(std::string(expected[0]) + expected[1] + expected[2], lines);
}

TEST_F(TykListsTest, TheProjectListPutsOpenProjectsFirst)
{
  WexWrpWexHandle list = TykWrapper("TykWrpLibProject");
  list->AttachOwnModel();
  TykCall(list, "TykCreateProjectList");
  ASSERT_EQ(1u, TheWindows.TheTexts.size());
  EXPECT_EQ("ProjectList.txt", TheWindows.TheNames[0]);
  // The closed project a, marked C, comes last although its name sorts first; the star marks the
  // billable b.
  EXPECT_EQ("    b              *\t\n    c               \tthird\n  C a               \t\n",
            Body(TheWindows.TheTexts[0]));
}

TEST_F(TykListsTest, TheUserDataAreTheCurrentUsers)
{
  WexHandle controller;
  controller.Create("TykCntrUserData");
  TykMadeObjects().push_back(controller);
  // Seeds the argument with aBefore, so a callback that sets nothing hands aBefore back.
  auto ask = [&controller](const char* aName, const char* aBefore) {
    std::unique_ptr<WexCallback> callback(controller->FindCallback(aName));
    WexCBArgs args;
    args.SetValue(aBefore);
    callback->Call(args);
    OrkDString text;
    args.GetValue(text);
    return std::string(text);
  };
  EXPECT_EQ("Ann Smith", ask("TykUserName", ""));
  TykSetCurrentUser("nobody");
  EXPECT_EQ("N/A", ask("TykUserName", ""));
  std::string text = ask("TykUserDirectory", "kept");
  EXPECT_EQ("kept", text) << "no person: the field stays";
}
