// Persons: names, fields and web passwords.
#include "TykTestDatabase.h"

#include <gtest/gtest.h>

#include <string>

class TykPersonTest : public TykDatabaseTest
{
};

TEST_F(TykPersonTest, FullNameFallsBackToTheLogin)
{
  TykTestTransaction transaction;
  struct Case {
    const char* first;
    const char* surname;
    const char* full;
  } cases[] = {{"Ann", "Smith", "Ann Smith"}, {"Ann", "", "Ann "}, {"", "", "ann"},
               {"  ", " ", "ann"},           {"\xa0", "", "\xa0 "}, {"", "Smith", " Smith"}};
  TykMdlPersonOrkHandle ann = NewPerson("ann");
  for (const Case& c : cases) {
    ann->SetFirstName(c.first);
    ann->SetSurname(c.surname);
    OrkDString full;
    ann->FullName(full);
    EXPECT_EQ(OrkDString(c.full), full) << c.first << "/" << c.surname;
  }
}

// A text that a load of the dump would refuse is refused by the setter, and
// the field keeps its value.
TEST_F(TykPersonTest, TextFieldsTakeOnlyKeptText)
{
  TykTestTransaction transaction;
  TykMdlPersonOrkHandle ann = NewPerson("ann");
  ASSERT_TRUE(ann->SetSurname("Smith").IsOk());
  const char* refused[] = {"x\x85y", "a\xe2\x82\xac", "caf\xc3\xa9", "a\x01", "c\nd", "e\x1b"};
  for (const char* text : refused) {
    OrkRefusal kept = ann->SetSurname(text);
    EXPECT_TRUE(kept.IsRefused()) << text;
    EXPECT_EQ(0u, std::string(kept.Text()).find("Text refused: ")) << kept.Text();
    OrkDString surname;
    ann->Surname(surname);
    EXPECT_EQ(OrkDString("Smith"), surname) << text;
  }
  // What the dump writes as escapes, a text of one line keeps but its line ends.
  ASSERT_TRUE(ann->SetSurname("Smith\tof\bthe\foffice").IsOk());
  OrkDString surname;
  ann->Surname(surname);
  EXPECT_EQ(OrkDString("Smith\tof\bthe\foffice"), surname);
}

TEST_F(TykPersonTest, FieldsSurviveReopen)
{
  {
    TykTestTransaction transaction;
    TykMdlPersonOrkHandle ann = NewPerson("ann");
    ann->SetFirstName("Ann");
    ann->SetSurname("Smith");
    ann->SetEmployeeNumber(42);
    ann->SetEmailAddress("ann@example.org");
    ann->SetRptDirectory("/home/ann/rpt");
    ann->SetPhoneWork("123");
    ann->SetPhonePriv("456");
    EXPECT_TRUE(ann->SetPasswd("secret").IsOk());
    EXPECT_TRUE(ann->SetWebAccess(true).IsOk());
  }
  Reopen();
  TykTestTransaction transaction;
  TykMdlPersonOrkHandle ann;
  ASSERT_TRUE(TykMdlPerson::FindPerson("ann", ann));
  EXPECT_FALSE(TykMdlPerson::FindPerson("bob", ann));
  EXPECT_TRUE(ann.IsNull());
  ASSERT_TRUE(TykMdlPerson::FindPerson("ann", ann));
  OrkDString text;
  int number = 0;
  ann->UserId(text);
  EXPECT_EQ(OrkDString("ann"), text);
  ann->FullName(text);
  EXPECT_EQ(OrkDString("Ann Smith"), text);
  ann->EmployeeNumber(number);
  EXPECT_EQ(42, number);
  ann->EmailAddress(text);
  EXPECT_EQ(OrkDString("ann@example.org"), text);
  ann->RptDirectory(text);
  EXPECT_EQ(OrkDString("/home/ann/rpt"), text);
  ann->PhoneWork(text);
  EXPECT_EQ(OrkDString("123"), text);
  ann->PhonePriv(text);
  EXPECT_EQ(OrkDString("456"), text);
  EXPECT_TRUE(ann->CGIFlag());
  EXPECT_TRUE(ann->HasPasswd());
  EXPECT_TRUE(ann->CheckPasswd("secret"));
  EXPECT_FALSE(ann->CheckPasswd("secreT"));
  EXPECT_FALSE(ann->IsUpdated());
}

TEST_F(TykPersonTest, PasswordRules)
{
  TykTestTransaction transaction;
  TykMdlPersonOrkHandle ann = NewPerson("ann");
  EXPECT_FALSE(ann->HasPasswd());
  EXPECT_TRUE(ann->CheckPasswd(""));
  EXPECT_TRUE(ann->CheckPasswd(" \t"));
  EXPECT_FALSE(ann->CheckPasswd("abcd"));

  EXPECT_FALSE(ann->SetPasswd("a b c").IsOk());
  EXPECT_FALSE(ann->HasPasswd());
  EXPECT_TRUE(ann->SetPasswd("a b c d").IsOk());
  EXPECT_TRUE(ann->HasPasswd());
  struct Case {
    const char* typed;
    bool accepted;
  } cases[] = {{"abcd", true},  {"ab cd", true}, {"\tabcd", true}, {"a\tb c d ", true},
               {"abc", false},  {"abce", false}, {"", false},      {"abcde", false},
               {"ABCD", false}, {" ", false}};
  for (const Case& c : cases)
    EXPECT_EQ(c.accepted, ann->CheckPasswd(c.typed)) << c.typed;

  // A refused password keeps the old one.
  EXPECT_FALSE(ann->SetPasswd("xy").IsOk());
  EXPECT_TRUE(ann->CheckPasswd("abcd"));

  // Only blanks and tabs remove the password.
  EXPECT_TRUE(ann->SetPasswd(" \t ").IsOk());
  EXPECT_FALSE(ann->HasPasswd());
  EXPECT_TRUE(ann->CheckPasswd(""));
  EXPECT_FALSE(ann->CheckPasswd("abcd"));
}

TEST_F(TykPersonTest, LongPasswordsCountWhole)
{
  TykTestTransaction transaction;
  TykMdlPersonOrkHandle ann = NewPerson("ann");
  ASSERT_TRUE(ann->SetPasswd("correct horse battery").IsOk());
  EXPECT_TRUE(ann->CheckPasswd("correcthorsebattery"));
  // The old method kept 8 characters; the strong one keeps them all.
  EXPECT_FALSE(ann->CheckPasswd("correcthorse"));
}

// A password with umlauts is admitted by a hash made from its ISO-8859-1
// text and by one made from its UTF-8 text, whichever of the two is typed.
TEST_F(TykPersonTest, APasswordHashedInEitherCharsetIsAdmitted)
{
  const char* const latin1 = "Bj\xf8rn-\xfc\xdf";
  const char* const utf8 = "Bj\xc3\xb8rn-\xc3\xbc\xc3\x9f";
  for (const char* hashed : {latin1, utf8}) {
    OrkDString hash;
    ASSERT_TRUE(TykMdlPerson::EncodePasswd(hashed, hash));
    EXPECT_TRUE(TykMdlPerson::MatchesPasswd(latin1, hash)) << hashed;
    EXPECT_TRUE(TykMdlPerson::MatchesPasswd(utf8, hash)) << hashed;
    EXPECT_FALSE(TykMdlPerson::MatchesPasswd("Bjorn-uss", hash)) << hashed;
    EXPECT_FALSE(TykMdlPerson::MatchesPasswd("Bj\xf8rn-\xfc", hash)) << hashed;
  }
}
