// The rule of a day's hours that the week sheet, the command mode and the
// web all follow, without any of them: who may book on a project, and what
// the day's record becomes.
#include "TykDayHours.h"
#include "TykMdlResource.h"
#include "TykTestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using TykBookingRuleTest = TykUserDatabaseTest;

// How the project stands to the current user "ann".
enum class Stand { Open, ProjectClosed, NoResource, ResourceClosed };
} // namespace

TEST_F(TykBookingRuleTest, EachCaseOfADaysHoursOnce)
{
  const struct {
    const char* what;
    Stand stand;
    const char* before; // hours of the day's record before, or none
    const char* typed;
    const char* reason; // empty when the change is made
    int after;          // tenths of the day's record after, -1 for none
  } cases[] = {
    {"new hours", Stand::Open, nullptr, "8", "", 80},
    {"other hours", Stand::Open, "5", "7,5", "", 75},
    {"the same hours", Stand::Open, "5", "5.0", "", 50},
    {"zero removes the record", Stand::Open, "5", "0", "", -1},
    {"blank removes the record", Stand::Open, "5", " ", "", -1},
    {"zero on an empty day", Stand::Open, nullptr, "0", "", -1},
    {"more than a day", Stand::Open, "5", "25", "Illegal hours: 25", 50},
    {"no number", Stand::Open, nullptr, "8h", "Illegal hours: 8h", -1},
    {"closed project", Stand::ProjectClosed, nullptr, "3", "Project P@ not available: the project is closed.", -1},
    {"closed project keeps its hours", Stand::ProjectClosed, "5", "0",
     "Project P@ not available: the project is closed.", 50},
    {"no resource", Stand::NoResource, nullptr, "3", "Project P@ not available: you are no resource of it.", -1},
    {"closed resource", Stand::ResourceClosed, "5", "6", "Project P@ not available: your resource on it is closed.",
     50},
  };
  TykMdlPersonOrkHandle ann;
  int number = 0;
  for (const auto& c : cases) {
    TykTestTransaction transaction;
    ASSERT_TRUE(TykMdlPerson::FindPerson("ann", ann));
    std::string id = "P" + std::to_string(++number);
    TykMdlProjectOrkHandle project = NewProject(id.c_str());
    if (c.stand != Stand::NoResource) {
      TykMdlResourceOrkHandle resource;
      resource.NewObject(TykTimeDB);
      ASSERT_TRUE(resource->Link(project, ann));
      resource->SetClosedFlag(c.stand == Stand::ResourceClosed);
    }
    if (c.before)
      Book(project, "261214", TykNormalTime, c.before);
    project->SetClosedFlag(c.stand == Stand::ProjectClosed);

    TykDayHours hours;
    OrkRefusal answer = hours.Read(c.typed);
    if (answer.IsOk())
      answer = hours.Store(project, Day("261214"), TykNormalTime);
    std::string reason = c.reason;
    if (reason.find('@') != std::string::npos)
      reason.replace(reason.find("P@"), 2, id);
    EXPECT_EQ(reason.empty(), answer.IsOk()) << c.what;
    EXPECT_EQ(reason, static_cast<const char*>(answer.Text())) << c.what;
    TykMdlTimeRecOrkHandle record;
    bool found = TykMdlTimeRec::FindTimeRec(project, Day("261214"), TykNormalTime, record);
    EXPECT_EQ(c.after, found ? record->Hours() : -1) << c.what;
  }
}

// An administrator working on ann's week (ann the current user, the
// administrator the one at the front end) reads ann's login where ann reads
// "you" and "your".
TEST_F(TykBookingRuleTest, ARefusalNamesThePersonWhenAnotherBooksForThem)
{
  const struct {
    bool resource, closed;
    const char* own;
    const char* other;
  } cases[] = {{false, false, "you are no resource of it", "ann is no resource of it"},
               {true, true, "your resource on it is closed", "the resource of ann on it is closed"}};
  int number = 0;
  for (const auto& c : cases) {
    TykTestTransaction transaction;
    TykMdlPersonOrkHandle ann;
    ASSERT_TRUE(TykMdlPerson::FindPerson("ann", ann));
    std::string id = "Q" + std::to_string(++number);
    TykMdlProjectOrkHandle project = NewProject(id.c_str());
    if (c.resource) {
      TykMdlResourceOrkHandle resource;
      resource.NewObject(TykTimeDB);
      ASSERT_TRUE(resource->Link(project, ann));
      resource->SetClosedFlag(c.closed);
    }
    for (const char* acting : {"", "boss"}) {
      TykSetActingUser(acting);
      std::string expected = "Project " + id + " not available: " + (*acting ? c.other : c.own) + ".";
      EXPECT_EQ(expected, static_cast<const char*>(TykDayHours::MayBook(project).Text())) << acting;
    }
    TykSetActingUser("");
  }
}
