// Projects, the project library, resources and the setup record.
#include "OrkUtil.h"
#include "TykAssocDefs.h"
#include "TykIdProject.h"
#include "TykMdlResource.h"
#include "TykMdlSetup.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykTestDatabase.h"
#include "TykUtil.h"
#include "WexIdDefs.h"
#include "WexMonitor.h"
#include "WexStatus.h"

#include <gtest/gtest.h>

#include <string>

// Checks projects, their resources and the setup record on a test database, through the models
// alone. Objects are made and changed inside a TykTestTransaction; the tests of lasting data close
// that scope, call Reopen() and find the objects again by key. Admit ties a person to a project
// through a resource, and Book files time records for whoever TykSetCurrentUser named last, so
// that call has to come before the bookings. The deletion tests hold handles to the linked objects
// and expect them to turn null, with the link counts on the other side falling to match.
class TykProjectTest : public TykDatabaseTest
{
protected:
  // Expects the link to succeed, so it serves only for a person not yet on the project. A failed
  // link is reported but the unlinked resource is still returned.
  TykMdlResourceOrkHandle Admit(TykMdlProjectOrkHandle& aProject, TykMdlPersonOrkHandle& aPerson)
  {
    TykMdlResourceOrkHandle resource;
    resource.NewObject(TykTimeDB);
    EXPECT_TRUE(resource->Link(aProject, aPerson));
    return resource;
  }
};

TEST_F(TykProjectTest, FieldsAndCreationStampSurviveReopen)
{
  // The current user is set to a name other than the system login, so the creator compared below
  // can only match if the stamp comes from the system login.
  OrkDString login;
  OrkUtilUserName(login);
  TykSetCurrentUser("somebody-else");
  {
    TykTestTransaction transaction;
    TykMdlProjectOrkHandle project = NewProject("P1");
    project->SetDescription("Time registration");
    project->SetRemarks("none");
    project->SetCustNumber(77);
    // A toggle takes no value: the flag reads true after one call because a new project starts as
    // not billable.
    project->ToggleBillable();
    project->SetClosedFlag(true);
    project->SetTimeEstimate(120);
  }
  Reopen();
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project;
  ASSERT_TRUE(TykMdlProject::FindProject("P1", project));
  // A failed find empties the handle it was given, even one that pointed at P1, so the project has
  // to be found again before its fields are read.
  EXPECT_FALSE(TykMdlProject::FindProject("P2", project));
  EXPECT_TRUE(project.IsNull());
  ASSERT_TRUE(TykMdlProject::FindProject("P1", project));
  OrkDString text;
  int number = 0;
  bool flag = false;
  project->ProjectId(text);
  EXPECT_EQ(OrkDString("P1"), text);
  project->Description(text);
  EXPECT_EQ(OrkDString("Time registration"), text);
  project->Remarks(text);
  EXPECT_EQ(OrkDString("none"), text);
  project->CustNumber(number);
  EXPECT_EQ(77, number);
  project->IsBillable(flag);
  EXPECT_TRUE(flag);
  EXPECT_TRUE(project->ClosedFlag());
  project->TimeEstimate(number);
  EXPECT_EQ(120, number);
  project->Creator(text);
  EXPECT_EQ(login, text);
  OrkDate created;
  project->CreationDate(created);
  OrkDate now;
  now.SetNow();
  EXPECT_TRUE(created.IsSet());
  // Only the gap is bounded, since the clock runs on between the creation and this check.
  EXPECT_LE(now.GetTime() - created.GetTime(), 60);
  // Reading the fields must not mark the project as changed.
  EXPECT_FALSE(project->IsUpdated());
}

// A project read back finds a person's resource, and takes a new time
// record, without reading its time-record links: their cost must not grow
// with the project's history.
TEST_F(TykProjectTest, ResourceLookupAndNewRecordLeaveTheLinksAsBytes)
{
  // Book takes no person, so the records go to the current user; the name may be set before ann
  // exists, but she must exist before the first booking.
  TykSetCurrentUser("ann");
  {
    TykTestTransaction transaction;
    TykMdlProjectOrkHandle project = NewProject("P1");
    TykMdlPersonOrkHandle ann = NewPerson("ann");
    Admit(project, ann);
    // Adding 100 and dropping the first digit pads the day to two places: day 5 gives "105", then
    // "05", then the date 260205. That makes 28 records, one for each day of February 2026.
    for (int day = 1; day <= 28; day++)
      Book(project, ("2602" + std::to_string(100 + day).substr(1)).c_str(), 0, "1");
  }
  Reopen();
  {
    TykTestTransaction transaction;
    TykMdlProjectOrkHandle project;
    ASSERT_TRUE(TykMdlProject::FindProject("P1", project));
    TykMdlResourceOrkHandle found;
    ASSERT_TRUE(project->FindResource("ann", found));
    OrkDString id;
    found->ResourceId(id);
    EXPECT_EQ(OrkDString("ann"), id);
    EXPECT_FALSE(project->HasResource("bob"));
    Book(project, "260301", 0, "2");
    // Asked after the two lookups and the booking, so a read of the links by one of them would
    // show here.
    EXPECT_TRUE(project->TablesKept());
  }
  Reopen();
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project;
  ASSERT_TRUE(TykMdlProject::FindProject("P1", project));
  // The 28 records of the first transaction and the one added without reading them: the new link
  // must have been joined to the stored ones, not have replaced them.
  EXPECT_EQ(29, project->NumberOfAssocs(TykAssocPTime));
  EXPECT_TRUE(project->HasResource("ann"));
}

TEST_F(TykProjectTest, PersonIsAdmittedOnce)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  TykMdlPersonOrkHandle ann = NewPerson("ann");
  TykMdlResourceOrkHandle first = Admit(project, ann);
  // Made by hand, because Admit would report the refused link as a failure.
  TykMdlResourceOrkHandle second;
  second.NewObject(TykTimeDB);
  // A refused link must leave nothing half done: the project and the person still count one
  // resource, and the second resource has no project.
  EXPECT_FALSE(second->Link(project, ann));
  EXPECT_EQ(1, project->NumberOfAssocs(TykAssocProjectResources));
  EXPECT_EQ(1, ann->NumberOfAssocs(TykAssocPersonResources));
  TykMdlProjectOrkHandle linked;
  EXPECT_FALSE(second->Project(linked));
  EXPECT_TRUE(project->HasResource("ann"));
  EXPECT_FALSE(project->HasResource("bob"));
  TykMdlResourceOrkHandle found;
  ASSERT_TRUE(project->FindResource("ann", found));
  // Handles are equal when they refer to the same object, so this rules out the second resource,
  // not just a wrong name.
  EXPECT_TRUE(found == first);
  EXPECT_FALSE(project->FindResource("bob", found));
  EXPECT_TRUE(found.IsNull());
  OrkDString id;
  first->ResourceId(id);
  EXPECT_EQ(OrkDString("ann"), id);
  // The id is that of the linked person; without a link the text is overwritten with an empty one,
  // so the "ann" from the call before does not linger.
  second->ResourceId(id);
  EXPECT_EQ(OrkDString(""), id);
  first->SetNormalRate(50);
  first->SetOvertimeRate(75);
  first->SetClosedFlag(true);
  EXPECT_EQ(50, first->NormalRate());
  EXPECT_EQ(75, first->OvertimeRate());
  EXPECT_TRUE(first->ClosedFlag());
}

TEST_F(TykProjectTest, DeletingAProjectRemovesItsBookingsAndResources)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  TykMdlProjectOrkHandle keep = NewProject("P2");
  TykMdlPersonOrkHandle ann = NewPerson("ann");
  TykMdlPersonOrkHandle bob = NewPerson("bob");
  TykMdlResourceOrkHandle annResource = Admit(project, ann);
  TykMdlResourceOrkHandle bobResource = Admit(project, bob);
  TykSetCurrentUser("ann");
  TykMdlTimeRecOrkHandle a1 = Book(project, "260316", 0, "8");
  TykMdlTimeRecOrkHandle a2 = Book(project, "260323", 1, "2");
  TykMdlTimeRecOrkHandle kept = Book(keep, "260316", 0, "1");
  TykSetCurrentUser("bob");
  TykMdlTimeRecOrkHandle b1 = Book(project, "260316", 0, "4");
  // A week-project belongs to one person's week: ann has two, for the weeks of 16 and 23 March,
  // and bob has one of his own for 16 March.
  ASSERT_EQ(3, project->NumberOfAssocs(TykAssocWP));

  // Tracing is switched on for the deletion alone, and its output is caught, so that the order of
  // the steps can be checked from the text below.
  WexTraceOn(WexTraceApplication);
  testing::internal::CaptureStdout();
  WexModelOrkHandle lib;
  TykMdlProject::GetProjectLib(lib);
  EXPECT_TRUE(lib->DeleteLibItemQuiet("P1"));
  std::string trace = testing::internal::GetCapturedStdout();
  WexTraceOff(WexTraceApplication);

  // The project was deleted by its name through the library, yet this handle to it turns null by
  // itself.
  EXPECT_TRUE(project.IsNull());
  // The handles are of different types; the list of base pointers lets one loop check them all,
  // and its type must be spelled out because the compiler cannot deduce it.
  for (OrkHandle* gone : std::initializer_list<OrkHandle*>{&annResource, &bobResource, &a1, &a2, &b1})
    EXPECT_TRUE(gone->IsNull());
  EXPECT_FALSE(kept.IsNull());
  EXPECT_EQ(0, ann->NumberOfAssocs(TykAssocPersonResources));
  EXPECT_EQ(0, bob->NumberOfAssocs(TykAssocPersonResources));
  // The first "Size = 2" must stand before the last "Size = 0", which shows a list of two being
  // emptied rather than merely found empty.
  size_t first = trace.find("Size = 2");
  size_t last = trace.rfind("Size = 0");
  EXPECT_NE(std::string::npos, first) << trace;
  EXPECT_NE(std::string::npos, last) << trace;
  EXPECT_LT(first, last) << trace;
  EXPECT_NE(std::string::npos, trace.find("Deleting #0")) << trace;

  // The weeks stay; only the week-projects of the project went.
  TykSetCurrentUser("ann");
  TykMdlWeekOrkHandle week;
  ASSERT_TRUE(TykMdlWeek::FindWeek(Day("260316"), week, false));
  // Ann's week of 16 March still holds the week-project of P2; her week of 23 March had only P1
  // and is now empty, so it may be deleted.
  EXPECT_EQ(1, week->NumberOfAssocs(TykAssocWeekProject));
  ASSERT_TRUE(TykMdlWeek::FindWeek(Day("260323"), week, false));
  EXPECT_TRUE(week->CanDelete());
}

// Unlike the deletion of a project, that of a person leaves the resource in place: it stays linked
// to the project and merely loses its person.
TEST_F(TykProjectTest, DeletingAPersonKeepsItsResources)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  TykMdlPersonOrkHandle ann = NewPerson("ann");
  TykMdlResourceOrkHandle resource = Admit(project, ann);
  WexModelOrkHandle persons;
  TykMdlPerson::GetPersonLib(persons);
  EXPECT_TRUE(persons->DeleteLibItemQuiet("ann"));
  EXPECT_FALSE(resource.IsNull());
  TykMdlPersonOrkHandle person;
  EXPECT_FALSE(resource->Person(person));
  EXPECT_EQ(1, project->NumberOfAssocs(TykAssocProjectResources));
}

TEST_F(TykProjectTest, RenamingAProject)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle a = NewProject("A");
  NewProject("C");
  WexModelOrkHandle lib;
  TykMdlProject::GetProjectLib(lib);
  EXPECT_STREQ("TykMdlLibProject", lib->ClassName());
  EXPECT_TRUE(lib->GetNotifyId() == TykIdAspectProjectList);
  WexStatusWexHandle status;
  EXPECT_TRUE(lib->RenameLibItem("A", "B", status));
  TykMdlProjectOrkHandle found;
  EXPECT_TRUE(TykMdlProject::FindProject("B", found));
  // Renaming changes the key, not the object: the old handle and the one found under B are the
  // same project, and its own id follows the new key.
  EXPECT_TRUE(found == a);
  EXPECT_FALSE(TykMdlProject::FindProject("A", found));
  OrkDString id;
  a->ProjectId(id);
  EXPECT_EQ(OrkDString("B"), id);
  // C is taken, so the rename is refused with a status that says why, and the project stays
  // reachable as B.
  EXPECT_FALSE(lib->RenameLibItem("B", "C", status));
  ASSERT_FALSE(status.IsNull());
  EXPECT_TRUE(status->GetId() == WexIdErrLibItemNotUnique);
  EXPECT_TRUE(TykMdlProject::FindProject("B", found));
}

TEST_F(TykProjectTest, SetupRecordIsMadeOnce)
{
  {
    TykTestTransaction transaction;
    TykMdlSetupOrkHandle setup;
    TykMdlSetup::GetSetup(setup);
    setup->SetTimeOffProject("HOLIDAY");
  }
  Reopen();
  TykTestTransaction transaction;
  TykMdlSetupOrkHandle setup;
  // GetSetup makes the record if there is none; after the reopen it must give back the stored one,
  // which the project id set earlier proves.
  TykMdlSetup::GetSetup(setup);
  OrkDString id;
  setup->TimeOffProject(id);
  EXPECT_EQ(OrkDString("HOLIDAY"), id);
  OrkHandle named;
  // The record is also looked up by its name in the database, to show that GetSetup returned that
  // very object.
  EXPECT_TRUE(named.Lookup(&TykTimeDB, "TykSetup"));
  EXPECT_TRUE(named == setup);
}

TEST_F(TykProjectTest, BothSidesOfEveryLinkGoTogether)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  TykMdlPersonOrkHandle ann = NewPerson("ann");
  TykMdlResourceOrkHandle resource = Admit(project, ann);
  TykSetCurrentUser("ann");
  TykMdlTimeRecOrkHandle monday = Book(project, "260316", 0, "8");
  TykMdlTimeRecOrkHandle tuesday = Book(project, "260317", 0, "6");
  TykMdlWeekProjectOrkHandle weekProject;
  monday->WeekProject(weekProject);
  ASSERT_EQ(2, project->NumberOfAssocs(TykAssocPTime));

  // A record deleted from its week-project leaves its project too.
  EXPECT_TRUE(weekProject->DeleteLibItemQuiet("1-n"));
  EXPECT_TRUE(monday.IsNull());
  EXPECT_EQ(1, project->NumberOfAssocs(TykAssocPTime));
  TykMdlTimeRecOrkHandle found;
  EXPECT_FALSE(TykMdlTimeRec::FindTimeRec(project, Day("260316"), 0, found));
  EXPECT_TRUE(TykMdlTimeRec::FindTimeRec(project, Day("260317"), 0, found));
  // Monday's 80 tenths are gone from the sum and Tuesday's 60 remain.
  EXPECT_EQ(60, weekProject->SumNormalTime());

  // A deleted resource leaves its project and its person.
  resource.DeleteObject();
  EXPECT_EQ(0, project->NumberOfAssocs(TykAssocProjectResources));
  EXPECT_EQ(0, ann->NumberOfAssocs(TykAssocPersonResources));
  EXPECT_FALSE(project->HasResource("ann"));

  // A deleted week-project leaves its week and its project.
  TykMdlWeekOrkHandle week;
  // The week is fetched first, because the handle to the week-project is null once its object is
  // deleted.
  ASSERT_TRUE(weekProject->Week(week));
  weekProject.DeleteObject();
  // Tuesday's record was never deleted by itself; it goes with its week-project and must leave the
  // project's list of records as well.
  EXPECT_TRUE(tuesday.IsNull());
  EXPECT_EQ(0, week->NumberOfAssocs(TykAssocWeekProject));
  EXPECT_EQ(0, project->NumberOfAssocs(TykAssocWP));
  EXPECT_EQ(0, project->NumberOfAssocs(TykAssocPTime));
  EXPECT_TRUE(week->CanDelete());
}
