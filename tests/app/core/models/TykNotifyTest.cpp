// The aspects that model changes notify, and how a change of hours travels
// up to the sums of the week-project and the week. A tool link that records
// the queued notices stands in for the windows.
#include "TykMdlResource.h"
#include "TykMdlSetup.h"
#include "TykMdlWeek.h"
#include "TykMdlWeekProject.h"
#include "TykTestDatabase.h"
#include "WexStatus.h"
#include "WexToolLink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {
// Only QueueModelNotification keeps anything. The other overrides do nothing or return a fixed
// value, so direct notices, dependency removals and deletions leave no trace in a test's result.
class TykTestToolLink : public WexToolLink
{
public:
  bool IsNotificationOn() override { return true; }
  void QueueModelNotification(const WexId& aAspect, OrkHandle& aModel) override
  {
    // The notice is turned into text at once, so comparing it later needs no live handle. Order
    // and repeats are kept, and the tests rely on both.
    TheNotices.push_back(Notice(aAspect.GetName(), aModel.Address()));
  }
  void NotifyModel(const WexId&, OrkHandle&) override {}
  void RemoveMdlDependencies(OrkHandle&) override {}
  void NotifyTModel(const WexId&, WexHandle&) override {}
  void ScheduleDeletion() override {}
  bool OpenToolOnTModel(WexHandle&) override { return false; }

  // Builds the one text form used for recorded and expected notices alike. A week at address 4711
  // gives "TykIdAspectWeek@4711", so the same aspect on another object does not match.
  static std::string Notice(const char* aAspect, long aAddress)
  {
    return std::string(aAspect) + "@" + std::to_string(aAddress);
  }

  std::vector<std::string> TheNotices;
};

class TykNotifyTest : public TykUserDatabaseTest
{
protected:
  void TearDown() override
  {
    // NoticesOf takes its link off itself. This covers a change that left it by an exception,
    // where the global link would still point to a stack object that is gone.
    WexSetToolLink(nullptr);
    TykDatabaseTest::TearDown();
  }

  // The notices that aChange queues.
  std::vector<std::string> NoticesOf(const std::function<void()>& aChange)
  {
    // The link lives on this stack frame, so it must be taken off before the return. Calls cannot
    // be nested: the inner one would leave no link for the rest of the outer change.
    TykTestToolLink link;
    WexSetToolLink(&link);
    aChange();
    WexSetToolLink(nullptr);
    return link.TheNotices;
  }

  static std::string On(const char* aAspect, OrkHandle& aModel)
  {
    return TykTestToolLink::Notice(aAspect, aModel.Address());
  }
};
} // namespace

TEST_F(TykNotifyTest, HoursTravelUpToTheSums)
{
  // Declared first and so destroyed last, after the handles below it.
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  TykMdlTimeRecOrkHandle rec = Book(project, "260316", 0, "1");
  TykMdlWeekProjectOrkHandle weekProject;
  rec->WeekProject(weekProject);
  TykMdlWeekOrkHandle week;
  ASSERT_TRUE(weekProject->Week(week));

  // Whole vectors are compared, so order and number count: first the record, then the sum of its
  // week-project, then the week with its sum and with the record change.
  std::vector<std::string> expected = {
    On("TykIdAspectTimeRec", rec), On("TykIdAspectWeekProjectSum", weekProject),
    On("TykIdAspectWeekSum", week), On("TykIdAspectTimeRec", week)};
  EXPECT_EQ(expected, NoticesOf([&]() { rec->SetHours(75); }));
  // Hours the record holds already are told again.
  EXPECT_EQ(expected, NoticesOf([&]() { rec->SetHours(75); }));

  // A comment puts its own notice in front and then repeats the four of an hours change, though no
  // hours changed.
  expected.insert(expected.begin(), On("TykIdAspectTRComment", rec));
  EXPECT_EQ(expected, NoticesOf([&]() { rec->SetComment("late"); }));

  // Refused hours notify nothing.
  EXPECT_TRUE(NoticesOf([&]() { rec->SetHours(-1); }).empty());
  // The first value above the limit. With the -1 before it, both a negative and a too large number
  // must leave the record and the sums above it silent.
  EXPECT_TRUE(NoticesOf([&]() { rec->SetHours(TykMdlTimeRec::TheMaxTenths + 1); }).empty());
}

TEST_F(TykNotifyTest, WeekChanges)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("P1");
  TykMdlWeekOrkHandle week;
  // The week is made outside NoticesOf, so whatever its making notifies stays out of the lists
  // below.
  ASSERT_TRUE(TykMdlWeek::FindWeek(Day("260316"), week, true));
  TykMdlWeekProjectOrkHandle weekProject;
  // The change also fills weekProject, which the deletion at the end needs.
  std::vector<std::string> notices =
    NoticesOf([&]() { week->FindWeekProject(project, weekProject, true); });
  EXPECT_EQ(std::vector<std::string>{On("TykIdAspectWeek", week)}, notices);
  EXPECT_EQ(std::vector<std::string>{On("TykIdAspectWeekDayComment", week)},
            NoticesOf([&]() { week->SetDayComment(3, "Meeting"); }));
  // Deleting a week-project tells the week to initialize, where adding one gave TykIdAspectWeek.
  EXPECT_EQ(std::vector<std::string>{On("WexIdAspectInitialize", week)},
            NoticesOf([&]() { week->DeleteWeekProject(weekProject); }));
}

TEST_F(TykNotifyTest, FieldSettersNotifyTheirAspect)
{
  TykTestTransaction transaction;
  TykMdlPersonOrkHandle ann;
  ASSERT_TRUE(TykMdlPerson::FindPerson("ann", ann));
  TykMdlPersonOrkHandle made = NewPerson("made");
  TykMdlProjectOrkHandle project = NewProject("P1");
  TykMdlResourceOrkHandle resource;
  // The resource belongs to no project or person until its Link case runs.
  resource.NewObject(TykTimeDB);
  TykMdlSetupOrkHandle setup;
  TykMdlSetup::GetSetup(setup);
  WexModelOrkHandle projects;
  TykMdlProject::GetProjectLib(projects);
  // The cases share one transaction and the same objects and run in table order. They hold
  // pointers and references to the local handles above, which outlive the table.
  struct Case {
    const char* aspect;
    OrkHandle* model;
    std::function<void()> change;
    // Whether the projects open to a person change with it.
    bool opensProjects = false;
  } cases[] = {
    {"TykIdAspectFirstName", &ann, [&]() { ann->SetFirstName("Ann"); }},
    {"TykIdAspectSurname", &ann, [&]() { ann->SetSurname("Smith"); }},
    {"TykIdAspectEmployeeNumber", &ann, [&]() { ann->SetEmployeeNumber(3); }},
    {"TykIdAspectEmailAddress", &ann, [&]() { ann->SetEmailAddress("a@x"); }},
    {"TykIdAspectRptDirectory", &ann, [&]() { ann->SetRptDirectory("/r"); }},
    {"TykIdAspectPhoneWork", &ann, [&]() { ann->SetPhoneWork("1"); }},
    {"TykIdAspectPhonePriv", &ann, [&]() { ann->SetPhonePriv("2"); }},
    // A person made in the transaction takes its first access from it.
    {"TykIdAspectCGIFlag", &made, [&]() {
       // The password queues nothing, as the last check of this test shows, so the one notice
       // expected here comes from SetWebAccess.
       made->SetPasswd("secret");
       made->SetWebAccess(true);
     }},
    {"TykIdAspectProjectDescr", &project, [&]() { project->SetDescription("d"); }},
    {"TykIdAspectProjectRemarks", &project, [&]() { project->SetRemarks("r"); }},
    {"TykIdAspectProjectTime", &project, [&]() { project->SetTimeEstimate(5); }},
    {"TykIdAspectProjectBillable", &project, [&]() { project->ToggleBillable(); }},
    {"TykIdAspectProjectCustno", &project, [&]() { project->SetCustNumber(9); }},
    {"TykIdAspectProjectClosed", &project, [&]() { project->SetClosedFlag(true); }},
    {"TykIdAspectResourceList", &project, [&]() { resource->Link(project, ann); }, true},
    {"TykIdAspectResNormalRate", &resource, [&]() { resource->SetNormalRate(1); }},
    {"TykIdAspectResOvertimeRate", &resource, [&]() { resource->SetOvertimeRate(2); }},
    {"TykIdAspectResClosed", &resource, [&]() { resource->SetClosedFlag(true); }, true},
    {"TykIdAspectTimeOffProject", &setup, [&]() { setup->SetTimeOffProject("P1"); }},
  };
  for (const Case& c : cases) {
    // Exactly this list is wanted: a setter that notifies twice, or tells another object too,
    // fails. The notice to the project library, where due, comes second.
    std::vector<std::string> expected = {On(c.aspect, *c.model)};
    if (c.opensProjects)
      expected.push_back(On("TykIdAspectProjectList", projects));
    EXPECT_EQ(expected, NoticesOf(c.change)) << c.aspect;
  }
  // Passwords are not shown by any window: no notice.
  EXPECT_TRUE(NoticesOf([&]() { made->SetPasswd("other12"); }).empty());
}

TEST_F(TykNotifyTest, RenamedProjectHearsOfItsNewId)
{
  TykTestTransaction transaction;
  TykMdlProjectOrkHandle project = NewProject("A");
  WexModelOrkHandle lib;
  TykMdlProject::GetProjectLib(lib);
  WexStatusWexHandle status;
  std::vector<std::string> notices =
    NoticesOf([&]() { EXPECT_TRUE(lib->RenameLibItem("A", "B", status)); });
  // Stops the test here, since back() on an empty vector is undefined.
  ASSERT_FALSE(notices.empty());
  // The id notice must be the last one, while the list notice may stand anywhere before it. Other
  // notices between them are allowed.
  EXPECT_EQ(On("TykIdAspectProjectId", project), notices.back());
  EXPECT_NE(notices.end(),
            std::find(notices.begin(), notices.end(), On("TykIdAspectProjectList", lib)));
}
