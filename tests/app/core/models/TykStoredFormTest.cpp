// Records written in the layouts of earlier versions are read, upgraded in
// memory and written back in the current layout at the next commit.
#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"
#include "TykAssocDefs.h"
#include "TykIdProject.h"
#include "TykMdlWeek.h"
#include "TykTestDatabase.h"
#include "TykUtil.h"

#include <crypt.h>
#include <gtest/gtest.h>

#include <functional>

namespace {
// A record in a layout of the past: the class tag and the model part of a
// real class, then the version and the fields a test gives.
class TykTestOldForm : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  // The order of the calls is the layout: tag, model part, version, then the fields of the test.
  // Fields given in another order make another layout.
  void Attributes(OrkSaveDevice& aDevice) override
  {
    // The tag is that of the real class, not of this one. It lets a handle of, say, TykMdlPerson
    // load the record afterwards.
    aDevice.BeginClass(TheTag);
    WexModel::Attributes(aDevice);
    // The C++ type of the argument decides how Attribute treats it, so the version is passed as a
    // short.
    short version = TheVersion;
    aDevice.Attribute("_theVersion", version);
    TheFields(aDevice);
    aDevice.EndClass();
  }

  // The object is made by class name, with no way to pass arguments, so the form to write travels
  // through these statics. One form can be set at a time.
  static const char* TheTag;
  static short TheVersion;
  static std::function<void(OrkSaveDevice&)> TheFields;
};

// Start values only: WriteOld sets all three before it makes a record.
const char* TykTestOldForm::TheTag = "";
short TykTestOldForm::TheVersion = 0;
std::function<void(OrkSaveDevice&)> TykTestOldForm::TheFields;

ORK_STORED_CLASS(TykTestOldForm, WexModel);

// The helpers return nothing and are often joined by commas in the tests. The comma operator runs
// them from left to right, so the fields are written in the order they are read on the page.
void Text(OrkSaveDevice& aDevice, const char* aName, const char* aValue)
{
  OrkDString value(aValue);
  aDevice.Attribute(aName, value);
}

void Int(OrkSaveDevice& aDevice, const char* aName, int aValue)
{
  aDevice.Attribute(aName, aValue);
}

// Kept apart from Int because the width belongs to the stored layout. Some fields written as long
// here are read back through getters that take an int.
void Long(OrkSaveDevice& aDevice, const char* aName, long aValue)
{
  aDevice.Attribute(aName, aValue);
}

void Bool(OrkSaveDevice& aDevice, const char* aName, bool aValue)
{
  aDevice.Attribute(aName, aValue);
}
} // namespace

class TykStoredFormTest : public TykDatabaseTest
{
protected:
  // Writes one record in the old layout and returns its address.
  long WriteOld(const char* aTag, short aVersion, std::function<void(OrkSaveDevice&)> aFields)
  {
    // Must be set before the object exists, for Attributes reads them whenever the record is
    // written.
    TykTestOldForm::TheTag = aTag;
    TykTestOldForm::TheVersion = aVersion;
    TykTestOldForm::TheFields = aFields;
    // Stands outside the block because the transaction has to end before the database is reopened.
    long address = 0;
    {
      TykTestTransaction transaction;
      OrkHandle old;
      old.NewObject("TykTestOldForm", TykTimeDB);
      address = old.Address();
    }
    // After this the next access has to read the stored record and cannot meet the TykTestOldForm
    // object still in memory.
    Reopen();
    return address;
  }

  // Loads the person at the address; checks what aCheck wants and whether
  // the person is marked for writing at the next commit.
  void ReloadAndExpect(long aAddress, bool aMarked, std::function<void(TykMdlPersonOrkHandle&)> aCheck)
  {
    TykTestTransaction transaction;
    TykMdlPersonOrkHandle person;
    // The handle is pointed straight at the record, without a search by name, as the old record is
    // entered in no library.
    person.SetAddress(aAddress, &TykTimeDB);
    aCheck(person);
    // Asked after the getters have run, so a false also shows that reading alone does not mark the
    // person. It must be asked before the transaction ends.
    EXPECT_EQ(aMarked, person->IsUpdated());
  }
};

// Each old person layout, read and then read again after the rewrite.
TEST_F(TykStoredFormTest, OldPersonsAreUpgraded)
{
  // The email and phone columns hold what the upgraded person must show, and are empty where the
  // layout had no such field. The phone is the work number; the private one is written but not
  // compared.
  struct Case {
    short version;
    std::function<void(OrkSaveDevice&)> fields;
    const char* email;
    const char* phone;
  } cases[] = {
    {0,
     [](OrkSaveDevice& d) {
       Text(d, "TheFirstName", "Ann"), Text(d, "TheSurname", "Smith");
       Text(d, "TheRptDirectory", "/rpt"), Int(d, "TheEmployeeNumber", 7);
     },
     "", ""},
    {1,
     [](OrkSaveDevice& d) {
       // Version 1 adds a project directory and the email address. The directory has no getter in
       // the checks: it only has to be read past, so that the fields after it come out right.
       Text(d, "TheFirstName", "Ann"), Text(d, "TheSurname", "Smith");
       Text(d, "TheRptDirectory", "/rpt"), Text(d, "ProjectDirectory", "/prj");
       Int(d, "TheEmployeeNumber", 7), Text(d, "TheEmailAddress", "a@x");
     },
     "a@x", ""},
    {2,
     [](OrkSaveDevice& d) {
       Text(d, "TheFirstName", "Ann"), Text(d, "TheSurname", "Smith");
       Text(d, "TheRptDirectory", "/rpt"), Text(d, "ProjectDirectory", "/prj");
       Int(d, "TheEmployeeNumber", 7), Text(d, "TheEmailAddress", "a@x");
       Text(d, "ThePhoneWork", "123"), Text(d, "ThePhonePriv", "456");
     },
     "a@x", "123"},
    {3,
     [](OrkSaveDevice& d) {
       // Version 3 has the fields of version 2 without the project directory.
       Text(d, "TheFirstName", "Ann"), Text(d, "TheSurname", "Smith");
       Text(d, "TheRptDirectory", "/rpt"), Int(d, "TheEmployeeNumber", 7);
       Text(d, "TheEmailAddress", "a@x"), Text(d, "ThePhoneWork", "123");
       Text(d, "ThePhonePriv", "456");
     },
     "a@x", "123"},
  };
  for (const Case& c : cases) {
    long address = WriteOld("TykMdlPerson", c.version, c.fields);
    // One check serves both reads, so the rewritten record must show the same values as the
    // upgraded one.
    auto check = [&c](TykMdlPersonOrkHandle& person) {
      OrkDString text;
      int number = 0;
      person->FirstName(text);
      EXPECT_EQ(OrkDString("Ann"), text) << c.version;
      person->Surname(text);
      EXPECT_EQ(OrkDString("Smith"), text) << c.version;
      person->RptDirectory(text);
      EXPECT_EQ(OrkDString("/rpt"), text) << c.version;
      person->EmployeeNumber(number);
      EXPECT_EQ(7, number) << c.version;
      person->EmailAddress(text);
      EXPECT_EQ(OrkDString(c.email), text) << c.version;
      person->PhoneWork(text);
      EXPECT_EQ(OrkDString(c.phone), text) << c.version;
      // None of these four layouts holds a password or an access flag, so both must come up unset.
      EXPECT_FALSE(person->HasPasswd()) << c.version;
      EXPECT_FALSE(person->CGIFlag()) << c.version;
    };
    // The first read upgrades and marks the person, and the end of its transaction writes it. The
    // second read then finds the current layout and has nothing to mark.
    ReloadAndExpect(address, true, check);
    Reopen();
    ReloadAndExpect(address, false, check);
  }
}

TEST_F(TykStoredFormTest, PasswordOfTheOldMethodStillVerifies)
{
  // A salt of two plain characters selects the traditional DES method, which looks at the first
  // eight characters of the password only. The password here has exactly eight.
  const char* old = crypt("abcdefgh", "ab");
  ASSERT_NE(nullptr, old);
  // Copied because crypt returns a buffer of its own that a later call may overwrite.
  std::string stored = old;
  // Version 4 is the current layout, with password and flag at the end. The person is therefore
  // expected unmarked at the first read.
  long address = WriteOld("TykMdlPerson", 4, [&stored](OrkSaveDevice& d) {
    Text(d, "TheFirstName", "Ann"), Text(d, "TheSurname", "");
    Text(d, "TheRptDirectory", ""), Int(d, "TheEmployeeNumber", 0);
    Text(d, "TheEmailAddress", ""), Text(d, "ThePhoneWork", "");
    Text(d, "ThePhonePriv", ""), Text(d, "ThePasswd", stored.c_str());
    Bool(d, "TheCGIFlag", true);
  });
  ReloadAndExpect(address, false, [](TykMdlPersonOrkHandle& person) {
    EXPECT_TRUE(person->CGIFlag());
    EXPECT_TRUE(person->CheckPasswd("abcdefgh"));
    // The blank must be dropped before hashing: taken as it stands, the first eight characters
    // would be "abcd efg" and the check would fail.
    EXPECT_TRUE(person->CheckPasswd("abcd efgh"));
    // Differs only in the eighth character, the last one the old method takes in.
    EXPECT_FALSE(person->CheckPasswd("abcdefgX"));
    EXPECT_FALSE(person->CheckPasswd("abc"));
  });
}

TEST_F(TykStoredFormTest, PersonOfAFutureVersionIsLeftAlone)
{
  // One above the current version 4. The person stays empty and unmarked, so the commit does not
  // write an older layout over a record it could not read.
  long address = WriteOld("TykMdlPerson", 5, [](OrkSaveDevice&) {});
  ReloadAndExpect(address, false, [](TykMdlPersonOrkHandle& person) {
    OrkDString text;
    person->FirstName(text);
    EXPECT_EQ(OrkDString(""), text);
  });
}

TEST_F(TykStoredFormTest, OldProjectsAreUpgraded)
{
  for (short version : {0, 1}) {
    long address = WriteOld("TykMdlProject", version, [version](OrkSaveDevice& d) {
      Text(d, "TheDescription", "Old"), Long(d, "TheCustNumber", 12);
      Bool(d, "IsBillable", true);
      // Version 1 differs only by this flag, which sits between the billable flag and the time
      // estimate. Version 0 projects must come up open.
      if (version == 1)
        Bool(d, "TheClosedFlag", true);
      Long(d, "TheTimeEstimate", 40), Text(d, "TheRemarks", "r");
    });
    // Round 0 reads the old layout and marks the project; round 1 reads what the commit of round 0
    // wrote.
    for (int round = 0; round < 2; round++) {
      {
        TykTestTransaction transaction;
        TykMdlProjectOrkHandle project;
        project.SetAddress(address, &TykTimeDB);
        OrkDString text;
        int number = 0;
        bool billable = false;
        project->Description(text);
        EXPECT_EQ(OrkDString("Old"), text);
        project->CustNumber(number);
        EXPECT_EQ(12, number);
        project->IsBillable(billable);
        EXPECT_TRUE(billable);
        EXPECT_EQ(version == 1, project->ClosedFlag());
        project->TimeEstimate(number);
        EXPECT_EQ(40, number);
        project->Remarks(text);
        EXPECT_EQ(OrkDString("r"), text);
        OrkDate created;
        project->CreationDate(created);
        // Neither old layout knows a creation date or a creator, so the upgrade must leave both
        // empty and not fill in the present day or user.
        EXPECT_FALSE(created.IsSet());
        project->Creator(text);
        EXPECT_EQ(OrkDString(""), text);
        EXPECT_EQ(round == 0, project->IsUpdated()) << version;
      }
      Reopen();
    }
  }
}

// Each old record is the last of the master chain: a later new object would
// load it as its chain neighbour, and the commit would upgrade it early.
TEST_F(TykStoredFormTest, OldWeeksAreUpgraded)
{
  long address = WriteOld("TykMdlWeek", 0, [](OrkSaveDevice& d) {
    Int(d, "TheYear", 99), Int(d, "TheWeekNo", 52);
  });
  for (int round = 0; round < 2; round++) {
    {
      TykTestTransaction transaction;
      TykMdlWeekOrkHandle week;
      week.SetAddress(address, &TykTimeDB);
      // Asked before any getter: loading the week is enough to upgrade and mark it.
      EXPECT_EQ(round == 0, week->IsUpdated());
      EXPECT_EQ(99, week->Year());
      EXPECT_EQ(52, week->WeekNo());
      for (int day = 1; day <= 7; day++) {
        // Starts as "x" so that the check proves DayComment really sets an empty text and does not
        // just leave its argument alone.
        OrkDString comment("x");
        week->DayComment(day, comment);
        EXPECT_EQ(OrkDString(""), comment);
      }
    }
    Reopen();
  }
}

TEST_F(TykStoredFormTest, OldRecordsAreUpgraded)
{
  OrkDate date;
  ASSERT_TRUE(date.SetDate("991231"));
  long address = WriteOld("TykMdlTimeRec", 0, [&date](OrkSaveDevice& d) {
    d.Attribute("TheDate", date);
    // The field name is part of the stored layout and must stay as it is, blank after the bracket
    // included. The type is written as a long.
    Long(d, "( OrkEnum) TheType", 1);
    short hours = 75;
    d.Attribute("TheHours", hours);
  });
  for (int round = 0; round < 2; round++) {
    {
      TykTestTransaction transaction;
      TykMdlTimeRecOrkHandle rec;
      rec.SetAddress(address, &TykTimeDB);
      EXPECT_EQ(round == 0, rec->IsUpdated());
      EXPECT_EQ(1, rec->Type());
      EXPECT_EQ(75, rec->Hours());
      OrkDString text;
      rec->AsText(text);
      // The text is the date followed by a letter for the type: 991231 with type 1 gives
      // "991231o".
      EXPECT_EQ(OrkDString("991231o"), text);
      rec->Comment(text);
      EXPECT_EQ(OrkDString(""), text);
    }
    Reopen();
  }
}

TEST_F(TykStoredFormTest, ProjectLibraryNotifyIdIsFoundByName)
{
  {
    TykTestTransaction transaction;
    WexModelOrkHandle lib;
    TykMdlProject::GetProjectLib(lib);
  }
  // Makes the second GetProjectLib work on a library read from the store, whose notify id has to
  // be found again.
  Reopen();
  TykTestTransaction transaction;
  WexModelOrkHandle lib;
  TykMdlProject::GetProjectLib(lib);
  EXPECT_TRUE(lib->GetNotifyId() == TykIdAspectProjectList);
}

// The association names and kinds are written into every linked object's
// tables: a misspelt name or a wrong kind cuts the links of stored data.
TEST(TykStoredLinks, NamesKindsAndInverses)
{
  // Names and kinds are spelt out here and not taken from the descriptors, so a change on either
  // side shows up as a difference.
  struct Row
  {
    const OrkAssocDescr* TheDescr;
    const char* TheName;
    OrkAssocType TheKind;
    const char* TheInverse;
  } rows[] = {
      {&TykAssocWeekProject, "TykAssocWeekProject", asMany, "TykAssocWeek"},
      {&TykAssocWeek, "TykAssocWeek", asOne, "TykAssocWeekProject"},
      {&TykAssocWP, "TykAssocWP", asMany, "TykAssocProject"},
      {&TykAssocProject, "TykAssocProject", asOne, "TykAssocWP"},
      {&TykAssocPTime, "TykAssocPTime", asMany, "TykAssocTProj"},
      {&TykAssocTProj, "TykAssocTProj", asOne, "TykAssocPTime"},
      {&TykAssocProjectResources, "TykAssocProjectResources", asMany, "TykAssocResourceProject"},
      {&TykAssocResourceProject, "TykAssocResourceProject", asOne, "TykAssocProjectResources"},
      {&TykAssocResourcePerson, "TykAssocResourcePerson", asOne, "TykAssocPersonResources"},
      {&TykAssocPersonResources, "TykAssocPersonResources", asMany, "TykAssocResourcePerson"},
  };
  for (const Row& row : rows) {
    OrkDString name, inverse;
    row.TheDescr->Source(name);
    row.TheDescr->Destination(inverse);
    EXPECT_EQ(OrkDString(row.TheName), name);
    EXPECT_EQ(OrkDString(row.TheInverse), inverse) << row.TheName;
    EXPECT_EQ(row.TheKind, row.TheDescr->Type()) << row.TheName;
    // The far end must be of the opposite kind: TykAssocWP is asMany, so its inverse
    // TykAssocProject has to be asOne.
    EXPECT_EQ(row.TheKind == asMany ? asOne : asMany, row.TheDescr->DestinType()) << row.TheName;
    int inverses = 0;
    for (const Row& other : rows) {
      OrkDString otherName, otherInverse;
      other.TheDescr->Source(otherName);
      other.TheDescr->Destination(otherInverse);
      // Adds 1 for a row that mirrors this one, with the names swapped and the kind opposite. A
      // row never counts itself, as its kind is equal to its own.
      inverses += otherName == inverse && otherInverse == name && other.TheKind != row.TheKind;
    }
    // A count of 0 means that the inverse is absent or does not point back, and 2 that it is
    // listed twice.
    EXPECT_EQ(1, inverses) << row.TheName;
  }
}
