/*
 * Drives the person, project and resource editors, the library lists and the ten-day form through
 * their named callbacks and compares the answers with the stored models. A test stores known
 * values in a transaction, ends it, and then calls a wrapper. It checks the status id, its
 * severity or one named parameter, reads fields back through their getters, and often opens a new
 * transaction to look at the model itself. The editor fixture stores 7 as employee number,
 * customer number and both rates, so a refused input shows as a 7 that stayed. Tables of cases
 * feed the parameterised tests, with a fresh database for each row.
 */
#include "TykToolTestSupport.h"

#include "OrkUtil.h"
#include "TykAssocDefs.h"
#include "TykModelUtil.h"
#include "WexAppManager.h"
#include "WexSettings.h"
#include "WexSetupManager.h"

namespace {
// A number field of an editor: the text typed, the status it gives and
// what the field shows afterwards.
struct NumberCase {
  // The type name also decides, through ModelFor, which stored object the editor is bound to.
  const char* wrapper;
  const char* setter;
  const char* getter;
  const char* text;
  // The name of the status id; an empty text means the input was taken without a status.
  const char* status;
  const char* shown;
};

// A text counts only as a whole: "12abc" is refused, not read as 12, and so are "140.5" and the
// empty text. 99999999999 does not fit into 32 bits and is refused too. Blanks around a number are
// accepted, as are 0 and a negative rate. Person and project fields show the number between
// blanks, " 7 ", the rates show it bare, and the comparison is exact.
const NumberCase TheNumberCases[] = {
  {"TykWrpPerson", "TykSetEmployeeNumber", "TykEmployeeNumber", "12abc", "TykIdErrNotANumber", " 7 "},
  {"TykWrpPerson", "TykSetEmployeeNumber", "TykEmployeeNumber", " 12 ", "", " 12 "},
  {"TykWrpPerson", "TykSetEmployeeNumber", "TykEmployeeNumber", " 0 ", "", " 0 "},
  {"TykWrpPerson", "TykSetEmployeeNumber", "TykEmployeeNumber", "abc", "TykIdErrNotANumber", " 7 "},
  {"TykWrpProject", "TykProjectSetCustNumber", "TykProjectCustNumber", " 42 ", "", " 42 "},
  {"TykWrpProject", "TykProjectSetCustNumber", "TykProjectCustNumber", "12ab", "TykIdErrNotANumber", " 7 "},
  {"TykWrpProject", "TykProjectSetCustNumber", "TykProjectCustNumber", "", "TykIdErrNotANumber", " 7 "},
  {"TykWrpResource", "TykSetNormalRate", "TykNormalRate", "250x", "TykIdErrNotANumber", "7"},
  {"TykWrpResource", "TykSetNormalRate", "TykNormalRate", "140.5", "TykIdErrNotANumber", "7"},
  {"TykWrpResource", "TykSetNormalRate", "TykNormalRate", "99999999999", "TykIdErrNotANumber", "7"},
  {"TykWrpResource", "TykSetNormalRate", "TykNormalRate", "140", "", "140"},
  {"TykWrpResource", "TykSetOvertimeRate", "TykOvertimeRate", "-5", "", "-5"},
  {"TykWrpResource", "TykSetNormalRate", "TykNormalRate", "abc", "TykIdErrNotANumber", "7"},
  {"TykWrpResource", "TykSetOvertimeRate", "TykOvertimeRate", "", "TykIdErrNotANumber", "7"},
};

// The common ground of the editor tests: project P1 with ann as its one resource. The
// parameterised fixtures below build on it, so SetUp runs again for each of their rows.
class TykEditorTest : public TykToolTest
{
protected:
  void SetUp() override
  {
    // The base class opens the database and provides ann, so it has to run before the lookups
    // here.
    TykToolTest::SetUp();
    TykTestTransaction transaction;
    TykMdlPerson::FindPerson("ann", TheAnn);
    TheProject = NewProject("P1");
    // The two sevens are the normal and the overtime rate. The resource must be added before
    // FindResource can fetch it for the rate cases.
    TykAddResource(TheProject, "ann", 7, 7);
    TheProject->FindResource("ann", TheResource);
    TheAnn->SetEmployeeNumber(7);
    TheProject->SetCustNumber(7);
  }
  OrkHandle ModelFor(const std::string& aWrapper)
  {
    // A name other than the person's or the project's wrapper yields the resource, so a new
    // wrapper type in a table needs a branch here.
    if (aWrapper == "TykWrpPerson")
      return TheAnn;
    // Both results are turned into the common handle type, as the two branches of the condition
    // have different handle types.
    return aWrapper == "TykWrpProject" ? OrkHandle(TheProject) : OrkHandle(TheResource);
  }
  TykMdlPersonOrkHandle TheAnn;
  TykMdlProjectOrkHandle TheProject;
  TykMdlResourceOrkHandle TheResource;
};

class TykNumberFieldTest : public TykEditorTest, public testing::WithParamInterface<NumberCase>
{
};
} // namespace

TEST_P(TykNumberFieldTest, ANumberFieldTakesAWholeNumberAndRefusesOtherText)
{
  const NumberCase& c = GetParam();
  WexWrpWexHandle editor = TykWrapper(c.wrapper, ModelFor(c.wrapper));
  // "Input" is the status parameter that carries the refused text back.
  TykAnswer set = TykCall(editor, c.setter, c.text, false, nullptr, "Input");
  EXPECT_EQ(c.status, set.status) << c.text;
  // Only a case with a status checks severity and parameter. The parameter must repeat the typed
  // text unchanged, blanks and letters included.
  if (*c.status) {
    EXPECT_EQ(3, set.severity);
    EXPECT_EQ(c.text, set.parameter);
  }
  // The field is read through its own callback after the change, so a refused text has to give way
  // to the stored number.
  EXPECT_EQ(c.shown, TykCall(editor, c.getter).value) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Fields, TykNumberFieldTest, testing::ValuesIn(TheNumberCases));

namespace {
// The two typed passwords, whose person they are for, and the outcome.
struct PasswordCase {
  // "self" stands for the login that runs the test, which is known only at run time; any other
  // text is a login taken literally.
  const char* person;
  const char* typed;
  const char* confirmed;
  const char* status;  // the status's id, or the words of a rule's refusal
  // An empty text differs from null here: it means that the password was cleared and the empty one
  // is accepted afterwards.
  const char* works;  // a text that logs in afterwards, null when unchanged
};

std::string RealLogin()
{
  OrkDString login;
  OrkUtilUserName(login);
  return static_cast<const char*>(login);
}

// The second row shows that a blank inside a password counts, so the two texts differ. "abc"
// matches its confirmation but has three characters where four are needed. Two texts of blanks
// clear the password and are not measured against that length. For carol the texts are in order,
// and the refusal is about who asks.
const PasswordCase ThePasswordCases[] = {
  {"self", "secret1", "secret1", "", "secret1"},
  {"self", "sec ret1", "secret1", "TykIdErrNotSamePasswd", nullptr},
  {"self", "abc", "abc", "The password is too short: use at least 4 characters.", nullptr},
  {"self", "  ", "  ", "", ""},
  {"carol", "secret1", "secret1", "Only administrators may change the password or web access of carol.", nullptr},
};

class TykPasswordTest : public TykEditorTest, public testing::WithParamInterface<PasswordCase>
{
};
} // namespace

// Everybody changes the own password; another person's needs an
// administrator (the test's login is none).
TEST_P(TykPasswordTest, APasswordChangeFollowsItsRules)
{
  const PasswordCase& c = GetParam();
  std::string login = std::string(c.person) == "self" ? RealLogin() : c.person;
  TykMdlPersonOrkHandle person;
  {
    TykTestTransaction transaction;
    // The login that runs the test may already be a person of the database, so a new one is made
    // only when none is found.
    if (!TykMdlPerson::FindPerson(login.c_str(), person))
      person = NewPerson(login.c_str());
    // Setting the password on the model has to succeed for carol as well, so her refusal later
    // comes from the editor's callback and not from the model.
    ASSERT_TRUE(person->SetPasswd("before1").IsOk());
  }
  WexWrpWexHandle editor = TykWrapper("TykWrpPerson", person);
  // The two setters only hand over the texts; TykChangePasswd compares them and makes the change.
  TykCall(editor, "TykSetPasswd", c.typed);
  TykCall(editor, "TykSetConfirmPasswd", c.confirmed);
  // WexIdErrUserError is shared by different refusals, so for that id the message is compared with
  // the table, and for any other status the id itself.
  TykAnswer changed = TykCall(editor, "TykChangePasswd", "", false, nullptr, "Message");
  // A rule's refusal comes in its own words.
  EXPECT_EQ(c.status, changed.status == "WexIdErrUserError" ? changed.parameter : changed.status);
  TykTestTransaction transaction;
  // The old password must stop working exactly when the table names a new one. A refused change
  // has to leave "before1" in force.
  EXPECT_EQ(c.works != nullptr, !person->CheckPasswd("before1"));
  // Tests the pointer, not the text, so the case with the empty password is checked as well.
  if (c.works) {
    EXPECT_TRUE(person->CheckPasswd(c.works));
  }
}

INSTANTIATE_TEST_SUITE_P(Changes, TykPasswordTest, testing::ValuesIn(ThePasswordCases));

// A refused change drops both typed texts, as the dialog empties both
// fields: a confirmation typed alone is compared with nothing.
TEST_F(TykEditorTest, ARefusedPasswordChangeForgetsBothTexts)
{
  TykMdlPersonOrkHandle self;
  {
    TykTestTransaction transaction;
    self = NewPerson(RealLogin().c_str());
    ASSERT_TRUE(self->SetPasswd("before1").IsOk());
  }
  WexWrpWexHandle editor = TykWrapper("TykWrpPerson", self);
  TykCall(editor, "TykSetPasswd", "secret1");
  TykCall(editor, "TykSetConfirmPasswd", "secret2");
  EXPECT_EQ("TykIdErrNotSamePasswd", TykCall(editor, "TykChangePasswd").status);
  // Had the first text been kept, this confirmation would match "secret1" and the change would go
  // through. The expected refusal proves that it was dropped.
  TykCall(editor, "TykSetConfirmPasswd", "secret1");
  EXPECT_EQ("TykIdErrNotSamePasswd", TykCall(editor, "TykChangePasswd").status);
  // With both texts typed anew the change succeeds, so the earlier refusals left nothing behind
  // that blocks it.
  TykCall(editor, "TykSetPasswd", "secret1");
  TykCall(editor, "TykSetConfirmPasswd", "secret1");
  EXPECT_EQ("", TykCall(editor, "TykChangePasswd").status);
  TykTestTransaction transaction;
  EXPECT_TRUE(self->CheckPasswd("secret1"));
}

TEST_F(TykEditorTest, APasswordChangeWithoutAPersonIsAnError)
{
  // No model is passed, so the editor has no person. The texts match, which leaves the missing
  // person as the reason for the error.
  WexWrpWexHandle editor = TykWrapper("TykWrpPerson");
  TykCall(editor, "TykSetPasswd", "secret1");
  TykCall(editor, "TykSetConfirmPasswd", "secret1");
  TykAnswer changed = TykCall(editor, "TykChangePasswd");
  EXPECT_EQ("TykIdErrNoPersonBound", changed.status);
  EXPECT_EQ(3, changed.severity);
}

// The web flag needs a password, and clearing the password takes it away.
TEST_F(TykEditorTest, TheWebFlagNeedsAPassword)
{
  TykMdlPersonOrkHandle self;
  {
    TykTestTransaction transaction;
    // The new person gets no password, which is what the first attempt to set the flag depends on.
    self = NewPerson(RealLogin().c_str());
  }
  WexWrpWexHandle editor = TykWrapper("TykWrpPerson", self);
  // The wanted state of the flag travels as the bool value, and the text value stays empty.
  TykAnswer refused = TykCall(editor, "TykSetCGIFlag", "", true, nullptr, "Message");
  EXPECT_EQ("WexIdErrUserError", refused.status);
  EXPECT_EQ(RealLogin() + " needs a password before web access can be given.", refused.parameter);
  EXPECT_FALSE(TykCall(editor, "TykCGIFlag").flag);
  TykCall(editor, "TykSetPasswd", "secret1");
  TykCall(editor, "TykSetConfirmPasswd", "secret1");
  EXPECT_EQ("", TykCall(editor, "TykChangePasswd").status);
  EXPECT_EQ("", TykCall(editor, "TykSetCGIFlag", "", true).status);
  EXPECT_TRUE(TykCall(editor, "TykCGIFlag").flag);
  // Two empty texts count as a matching pair and clear the password. The web flag set just before
  // must then be off without a call of its own.
  TykCall(editor, "TykSetPasswd", "");
  TykCall(editor, "TykSetConfirmPasswd", "");
  EXPECT_EQ("", TykCall(editor, "TykChangePasswd").status);
  EXPECT_FALSE(TykCall(editor, "TykCGIFlag").flag);
  // The rule goes by the login that runs the test, not by the fixture's current user ann, so ann's
  // flag is refused to it.
  WexWrpWexHandle other = TykWrapper("TykWrpPerson", TheAnn);
  refused = TykCall(other, "TykSetCGIFlag", "", true, nullptr, "Message");
  EXPECT_EQ("Only administrators may change the password or web access of ann.", refused.parameter);
  EXPECT_FALSE(TykCall(other, "TykCGIFlag").flag);
}

TEST_F(TykEditorTest, TheProjectEditorAdmitsEachPersonOnce)
{
  {
    TykTestTransaction transaction;
    NewPerson("bob");
  }
  WexWrpWexHandle editor = TykWrapper("TykWrpProject", TheProject);
  // The one resource is ann, added in SetUp.
  EXPECT_EQ(1, TykCall(editor, "TykProjectResources").objects.Size());
  EXPECT_EQ("", TykCall(editor, "TykNewProjectResource", "bob").status);
  // The "Id" parameter names the login that was refused, both for an unknown person and for one
  // already included.
  TykAnswer unknown = TykCall(editor, "TykNewProjectResource", "nobody", false, nullptr, "Id");
  EXPECT_EQ("TykIdErrNoSuchPerson", unknown.status) << "an unknown login is said, not ignored";
  EXPECT_EQ("nobody", unknown.parameter);
  TykAnswer again = TykCall(editor, "TykNewProjectResource", "bob", false, nullptr, "Id");
  EXPECT_EQ("TykIdErrResourceIncluded", again.status);
  EXPECT_EQ("bob", again.parameter);
  OrkHandleOrkTmpArray resources = TykCall(editor, "TykProjectResources").objects;
  // Stops the test here if bob is missing, because the next line reads the second element.
  ASSERT_EQ(2, resources.Size());
  // The new resource comes after ann. Its own wrapper shows the login, the project and a normal
  // rate that starts at 0.
  WexWrpWexHandle row = TykWrapper("TykWrpResource", resources[1]);
  EXPECT_EQ("bob", TykCall(row, "TykResourceId").value);
  EXPECT_EQ("P1", TykCall(row, "TykProjectId").value);
  EXPECT_EQ("0", TykCall(row, "TykNormalRate").value);
}

TEST_F(TykEditorTest, TheProjectFlagsAndCreationText)
{
  WexWrpWexHandle editor = TykWrapper("TykWrpProject", TheProject);
  // The setter ignores the value sent and inverts what is stored. The project starts as not
  // billable: the first call sends true and gives true, the second sends true again and gives
  // false, the state at the start.
  bool billable = TykCall(editor, "TykProjectBillable").flag;
  TykCall(editor, "TykProjectSetBillable", "", !billable);
  EXPECT_NE(billable, TykCall(editor, "TykProjectBillable").flag);
  TykCall(editor, "TykProjectSetBillable", "", true);
  EXPECT_EQ(billable, TykCall(editor, "TykProjectBillable").flag) << "the toggle inverts";
  TykCall(editor, "TykProjectSetClosed", "", true);
  EXPECT_TRUE(TykCall(editor, "TykProjectClosed").flag);
  OrkDate now;
  now.SetNow();
  OrkDString today;
  now.Format(today, "${year}${month}${date}");
  // The pattern is passed as argument 0, and the same one formats today's date above. The name in
  // brackets is the login that runs the test.
  EXPECT_EQ(std::string(today) + " (" + RealLogin() + ")",
            TykCall(editor, "TykProjectCreationDate", "", false, "${year}${month}${date}").value);
  // An editor without a project answers three blanks instead of a date.
  EXPECT_EQ("   ", TykCall(TykWrapper("TykWrpProject"), "TykProjectCreationDate").value);
}

// The project list refuses to delete a project with hours and offers the
// current user only projects that are open to the user.
TEST_F(TykEditorTest, TheProjectListDeletesOnlyProjectsWithoutHours)
{
  {
    TykTestTransaction transaction;
    // Four projects for two questions. P1 has hours and ann as resource; P2 is closed as a whole;
    // P3 takes ann with the additional flag set; P4 gets no resource here. P1 alone may be
    // offered, and P4 is the one without hours to delete.
    Book(TheProject, "990301", 0, "2.0");
    TykMdlProjectOrkHandle closed = NewProject("P2");
    TykAddResource(closed, "ann", 1, 1);
    closed->SetClosedFlag(true);
    TykMdlProjectOrkHandle shut = NewProject("P3");
    TykAddResource(shut, "ann", 1, 1, true);
    NewProject("P4");
  }
  WexWrpWexHandle list = TykWrapper("TykWrpLibProject");
  // The list finds its library itself, so TykWrapper is given no model.
  list->AttachOwnModel();
  OrkDStringOrkTmpArray offered;
  // TykAnswer has no place for a list of values, so this callback is called by hand and its list
  // read from the arguments.
  WexCBArgs args;
  std::unique_ptr<WexCallback>(list->FindCallback("TykAvailUserProjects"))->Call(args);
  args.GetValueList(offered);
  ASSERT_EQ(1, offered.Size());
  EXPECT_EQ("P1", std::string(offered[0]));
  // TykDeleteProject works on the selection of the list, so each deletion is preceded by selecting
  // its project.
  TykCall(list, "WexSetLibSelection", "P1");
  TykAnswer refused = TykCall(list, "TykDeleteProject", "", false, nullptr, "ProjectId");
  EXPECT_EQ("TykIdErrCannotDeleteProject", refused.status);
  EXPECT_EQ("P1", refused.parameter);
  TykCall(list, "WexSetLibSelection", "P4");
  EXPECT_EQ("", TykCall(list, "TykDeleteProject").status);
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle gone;
  EXPECT_FALSE(TykMdlProject::FindProject("P4", gone));
  EXPECT_TRUE(TykMdlProject::FindProject("P1", gone));
}

// A project made in the project list has its maker as resource, as one
// registered by rp has: the maker may book on it.
TEST_F(TykEditorTest, TheProjectListAdmitsTheMakerOfANewProjectAsRpDoes)
{
  // Gives the login administrator rights for this test; the object has to live until the last call
  // that needs them.
  TykAdministratorLogin administrator(TheDir.Path());
  WexWrpWexHandle projects = TykWrapper("TykWrpLibProject");
  projects->AttachOwnModel();
  // The value is the name of the new item, and argument 0 is the type of object to make.
  EXPECT_EQ("", TykCall(projects, "WexCreateLibItem", "P2", false, "TykMdlProject").status);
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle made;
  ASSERT_TRUE(TykMdlProject::FindProject("P2", made));
  TykMdlResourceOrkHandle resource;
  // The maker is the fixture's current user ann, although the administrator rights belong to the
  // login that runs the test.
  EXPECT_TRUE(made->FindResource("ann", resource));
  EXPECT_TRUE(made->MayBook("ann").IsOk());
}

// The editors refuse a new project or person, or a project's new resource,
// before they make anything: no object is left behind, in memory or on disk.
TEST_F(TykEditorTest, ARefusedNewItemLeavesNoObjectBehind)
{
  // The statuses need the setup's messages; the project editor asks access control.
  TykAdministratorLogin administrator(TheDir.Path());
  WexWrpWexHandle projects = TykWrapper("TykWrpLibProject");
  projects->AttachOwnModel();
  WexWrpWexHandle persons = TykWrapper("TykWrpLibPerson");
  persons->AttachOwnModel();
  WexWrpWexHandle project = TykWrapper("TykWrpProject", TheProject);
  struct Case {
    WexWrpWexHandle wrapper;
    const char* callback;
    const char* value;
    // Passed as argument 0; it is null for the resource callback, which needs no type.
    const char* type;
    const char* status;
  } cases[] = {{projects, "WexCreateLibItem", "", "TykMdlProject", "WexIdErrLibItemWithNoName"},
               {projects, "WexCreateLibItem", "P1", "TykMdlProject", "WexIdErrUserError"},
               {persons, "WexCreateLibItem", "", "TykMdlPerson", "WexIdErrLibItemWithNoName"},
               {persons, "WexCreateLibItem", "ann", "TykMdlPerson", "WexIdErrUserError"},
               {persons, "WexCreateLibItem", "bad login", "TykMdlPerson", "WexIdErrUserError"},
               {persons, "WexCreateLibItem", "x/../y", "TykMdlPerson", "WexIdErrUserError"},
               {project, "TykNewProjectResource", "ann", nullptr, "TykIdErrResourceIncluded"},
               {project, "TykNewProjectResource", "nobody", nullptr, "TykIdErrNoSuchPerson"}};
  // The settings that access control reads are made once, before counting.
  WexSetupMgr->IsGACActive();
  int before = 0;
  {
    // The number is taken after the wrappers are made and before the first refusal, so a later
    // difference comes from the refused calls.
    TykTestTransaction transaction;
    before = NumberOfObjects();
  }
  // The cases below compare only the id, which several refusals share, so the words for a
  // duplicate are checked here.
  EXPECT_EQ("Project P1 exists already.",
            TykCall(projects, "WexCreateLibItem", "P1", false, "TykMdlProject", "Message").parameter)
    << "in the words of rp";
  EXPECT_EQ("Person ann exists already.",
            TykCall(persons, "WexCreateLibItem", "ann", false, "TykMdlPerson", "Message").parameter);
  for (const Case& c : cases) {
    EXPECT_EQ(c.status, TykCall(c.wrapper, c.callback, c.value, false, c.type).status) << c.callback << " " << c.value;
    TykTestTransaction transaction;
    // Counting after every call, not once at the end, lets a failure name the callback and value
    // that left an object.
    EXPECT_EQ(before, NumberOfObjects()) << c.callback << " " << c.value;
  }
  // The database is closed and opened again, so the last count covers what was stored and not just
  // what was in memory.
  Reopen();
  {
    TykTestTransaction transaction;
    EXPECT_EQ(before, NumberOfObjects());
  }
}

namespace {
// Like NumberCase but without a wrapper, as these fields belong to one form.
struct DecenalCase {
  const char* setter;
  const char* getter;
  const char* text;
  const char* status;
  const char* shown;
};

// A refused text leaves the value the test set before: year 99, month 5, decenal 2. The bounds are
// 1 to 12 for the month, 3 at most for the decenal, and 0 to 99 for the year, so 1999 is refused
// while 26 and 0 are taken. Text that is no number gets the field's own status, as "x" does for
// the year.
const DecenalCase TheDecenalCases[] = {
  {"TykSetMonth", "TykCurrentMonth", "12abc", "TykIdErrIllegalMonth", "5"},
  {"TykSetMonth", "TykCurrentMonth", " 12 ", "", "12"},
  {"TykSetMonth", "TykCurrentMonth", "0", "TykIdErrIllegalMonth", "5"},
  {"TykSetMonth", "TykCurrentMonth", "13", "TykIdErrIllegalMonth", "5"},
  {"TykSetDecenal", "TykCurrentDecenal", "3", "", "3"},
  {"TykSetDecenal", "TykCurrentDecenal", "4", "TykIdErrIllegalDecenal", "2"},
  {"TykSetYear", "TykCurrentYear", "26", "", "26"},
  {"TykSetYear", "TykCurrentYear", "0", "", "0"},
  {"TykSetYear", "TykCurrentYear", "100", "TykIdErrIllegalYear", "99"},
  {"TykSetYear", "TykCurrentYear", "126", "TykIdErrIllegalYear", "99"},
  {"TykSetYear", "TykCurrentYear", "1999", "TykIdErrIllegalYear", "99"},
  {"TykSetYear", "TykCurrentYear", "x", "TykIdErrIllegalYear", "99"},
};

class TykDecenalFieldTest : public TykToolTest, public testing::WithParamInterface<DecenalCase>
{
};
} // namespace

TEST_P(TykDecenalFieldTest, TheTenDayFieldsKeepTheirBounds)
{
  const DecenalCase& c = GetParam();
  WexWrpWexHandle form = TykWrapper("TykWrpRptDecenal");
  // All three fields are set first, because the values shown after a refusal depend on them.
  TykCall(form, "TykSetYear", "99");
  TykCall(form, "TykSetMonth", "5");
  TykCall(form, "TykSetDecenal", "2");
  EXPECT_EQ(c.status, TykCall(form, c.setter, c.text).status);
  EXPECT_EQ(c.shown, TykCall(form, c.getter).value);
}

INSTANTIATE_TEST_SUITE_P(Fields, TykDecenalFieldTest, testing::ValuesIn(TheDecenalCases));

// The ten-day form of May 99 for ann, who has hours in its second decenal
// and her reports in the folder given.
class TykTenDayFormTest : public TykToolTest
{
protected:
  WexWrpWexHandle FormWithReportsIn(const std::string& aFolder)
  {
    {
      // This transaction ends before the form is used. The hours of May 12 fall into the second
      // decenal, days 11 to 20.
      TykTestTransaction transaction;
      TykMdlProjectOrkHandle project = NewProject("P1");
      TykAddResource(project, "ann", 1, 1);
      Book(project, "990512", 0, "7.5");
      TykMdlPersonOrkHandle ann;
      TykMdlPerson::FindPerson("ann", ann);
      // The folder is stored as given. It need not exist, which the test of the failed saving
      // relies on.
      ann->SetRptDirectory(aFolder.c_str());
    }
    WexWrpWexHandle form = TykWrapper("TykWrpRptDecenal");
    // Year and month are set here, the decenal is left to the caller.
    TykCall(form, "TykSetYear", "99");
    TykCall(form, "TykSetMonth", "5");
    return form;
  }
};

// The form of a decenal with hours is saved as PostScript in the user's
// report directory; one without hours says so.
TEST_F(TykTenDayFormTest, TheTenDayFormIsSavedWhenItHasHours)
{
  WexWrpWexHandle form = FormWithReportsIn(TheDir.Path());
  // May 1 to 10 has no hours, so nothing is saved. The same form is then moved to the second
  // decenal, where the 7.5 hours lie.
  TykCall(form, "TykSetDecenal", "1");
  EXPECT_EQ("TykIdErrDecenalNoData", TykCall(form, "TykSaveReport").status);
  TykCall(form, "TykSetDecenal", "2");
  TykAnswer saved = TykCall(form, "TykSaveReport", "", false, nullptr, "FileName");
  EXPECT_EQ("TykIdErrDecenalStoredOk", saved.status);
  EXPECT_EQ(1, saved.severity);
  // The name is made of year, month and decenal, two digits each: 99, 05 and 02. The status gives
  // it with its folder.
  EXPECT_EQ(TheDir.File("dec_99_05_02.ps"), saved.parameter);
  // Position 0 means that the file begins with the mark of a PostScript file.
  EXPECT_EQ(0u, TykReadFile(saved.parameter).find("%!PS"));
}

// A form that cannot be stored says why, with the system's reason.
TEST_F(TykTenDayFormTest, TheTenDayFormNamesWhyItCouldNotBeStored)
{
  // The folder is not made, so opening the file fails. The decenal does have hours, which keeps
  // the answer for missing data out of the way.
  WexWrpWexHandle form = FormWithReportsIn(TheDir.File("missing"));
  TykCall(form, "TykSetDecenal", "2");
  TykAnswer refused = TykCall(form, "TykSaveReport", "", false, nullptr, "Reason");
  EXPECT_EQ("TykIdErrDecenalNotStored", refused.status);
  EXPECT_EQ(3, refused.severity);
  EXPECT_EQ("No such file or directory", refused.parameter);
}

// Print says where the form went, the file with its full path or the
// command; a previewer that fails is named.
TEST_F(TykToolTest, TheTenDayFormSaysWhatPrintingAndPreviewDid)
{
  std::string file = TheDir.File("form.ps");
  {
    TykTestTransaction transaction;
    TykMdlProjectOrkHandle project = NewProject("P1");
    TykAddResource(project, "ann", 1, 1);
    Book(project, "990512", 0, "7.5");
    OrkHandle found;
    // The printer is a stored object, so it is switched to a file within the transaction, before
    // the form prints.
    TykUserPrinter(found);
    WexMdlPrinterOrkHandle printer = found;
    printer->SetPrintToFile(true);
    printer->SetFileName(file.c_str());
  }
  WexWrpWexHandle form = TykWrapper("TykWrpRptDecenal");
  TykCall(form, "TykSetYear", "99");
  TykCall(form, "TykSetMonth", "5");
  TykCall(form, "TykSetDecenal", "2");
  TykAnswer printed = TykCall(form, "TykPrintReport", "", false, nullptr, "FileName");
  EXPECT_EQ("WexIdMsgPrintedToFile", printed.status);
  EXPECT_EQ(1, printed.severity);
  EXPECT_EQ(file, printed.parameter);
  EXPECT_EQ(0u, TykReadFile(file).find("%!PS"));

  // Argument 0 is the preview command. "exit 127" ends with the shell's code for a command not
  // found, and the status must name the command; one that ends well gives no status.
  TykAnswer failed = TykCall(form, "TykViewReport", "", false, "exit 127", "Command");
  EXPECT_EQ("TykIdErrPreviewFailed", failed.status);
  EXPECT_EQ("exit 127", failed.parameter);
  EXPECT_EQ("", TykCall(form, "TykViewReport", "", false, "cat > /dev/null").status);
}

// With access control on, the project and resource editors change nothing
// for a login that is no administrator (the test's login is none): each
// change is refused in the projects' rule's words, and the field shows the
// stored value again. A field left as it is stored asks nothing.
TEST_F(TykEditorTest, AProjectChangesOnlyByTheProjectsRule)
{
  // The second argument keeps the login from being an administrator, unlike in the tests above.
  TykAdministratorLogin staff(TheDir.Path(), false);
  {
    TykTestTransaction transaction;
    NewPerson("bob");
    WexSettingsOrkHandle settings;
    // Access control is switched on in the stored settings, which are created under this name if
    // they are not there yet.
    TykLookupOrCreateNamed("__WexSettings", "WexSettings", settings);
    settings->ActivateGAC(true);
  }
  const std::string refusal =
      "Only administrators change projects while group access control is on, and " + RealLogin() + " is none.";
  const struct {
    const char* wrapper;
    const char* setter;
    const char* value;
    bool flag;
    // The mark "@" stands for the refusal built above, which contains the login and so cannot be
    // written into the table.
    const char* status; // the words of the refusal, or "" for none
  } cases[] = {
      {"TykWrpProject", "TykSetProjectDescr", "New text", false, "@"},
      {"TykWrpProject", "TykSetProjectDescr", "", false, ""},
      {"TykWrpProject", "TykProjectSetCustNumber", "8", false, "@"},
      {"TykWrpProject", "TykProjectSetCustNumber", " 7 ", false, ""},
      {"TykWrpProject", "TykProjectSetBillable", "", true, "@"},
      {"TykWrpProject", "TykProjectSetClosed", "", true, "@"},
      {"TykWrpProject", "TykNewProjectResource", "bob", false, "@"},
      {"TykWrpResource", "TykSetNormalRate", "50", false, "@"},
      {"TykWrpResource", "TykSetOvertimeRate", "7", false, ""},
      {"TykWrpResource", "TykResourceSetClosed", "", true, "@"},
  };
  for (const auto& c : cases) {
    WexWrpWexHandle editor = TykWrapper(c.wrapper, ModelFor(c.wrapper));
    TykAnswer answer = TykCall(editor, c.setter, c.value, c.flag, nullptr, "Message");
    // The cases that expect no refusal send what is already stored: an empty description, " 7 "
    // read as the customer number 7, and the overtime rate 7.
    EXPECT_EQ(std::string(c.status) == "@" ? refusal : "", answer.parameter) << c.setter << " " << c.value;
  }
  TykTestTransaction transaction;
  OrkDString description;
  TheProject->Description(description);
  EXPECT_EQ(OrkDString(""), description);
  // The variables start with values other than the expected ones, 0 and true, so the model has to
  // supply the 7 and the false.
  int number = 0;
  TheProject->CustNumber(number);
  EXPECT_EQ(7, number);
  bool billable = true;
  TheProject->IsBillable(billable);
  EXPECT_FALSE(billable);
  EXPECT_FALSE(TheProject->ClosedFlag());
  EXPECT_FALSE(TheProject->HasResource("bob"));
  EXPECT_EQ(7, TheResource->NormalRate());
  EXPECT_FALSE(TheResource->ClosedFlag());
}
