// The rule of a day's hours that the week sheet, the command mode and the
// web all follow, without any of them: who may book on a project, and what
// the day's record becomes.
#include "TykDayHours.h"
#include "TykMdlResource.h"
#include "TykMdlWeek.h"
#include "TykTestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace {
class TykBookingRuleTest : public TykUserDatabaseTest
{
protected:
  // The new project aId with ann as its resource, which is returned.
  TykMdlResourceOrkHandle AnnsProject(const std::string& aId, TykMdlProjectOrkHandle& aOut)
  {
    aOut = NewProject(aId.c_str());
    TykMdlPersonOrkHandle ann;
    TykMdlResourceOrkHandle resource;
    EXPECT_TRUE(TykMdlPerson::FindPerson("ann", ann));
    resource.NewObject(TykTimeDB);
    EXPECT_TRUE(resource->Link(aOut, ann));
    return resource;
  }
};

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

    // Monday's hours, the other days blank.
    TykDayHours days[7];
    OrkRefusal answer = days[0].Read(c.typed);
    TykMdlWeekOrkHandle week;
    int day = -1;
    if (answer.IsOk() && TykMdlWeek::FindWeek(Day("261214"), week, true))
      answer = TykDayHours::StoreWeek(days, project, week, Day("261214"), TykNormalTime, day);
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

// A registration only adds: zero hours leave the day as it is and say so,
// a day that has its record of the type keeps it, another type is a
// record of its own.
TEST_F(TykBookingRuleTest, ARegistrationOnlyAdds)
{
  const struct {
    const char* what;
    bool open;          // ann is an open resource of the project
    const char* before; // the day's normal time before, or none
    const char* typed;
    int type;
    const char* reason; // empty when accepted
    bool nothing;       // RegisteredNothing
    int normal, over;   // the day's tenths after, -1 for none
  } cases[] = {
    {"new hours", true, nullptr, "8", TykNormalTime, "", false, 80, -1},
    {"zero on an empty day", true, nullptr, "0", TykNormalTime, "", true, -1, -1},
    {"zero keeps the day's hours", true, "5", "0", TykNormalTime, "", true, 50, -1},
    {"blank keeps the day's hours", true, "5", " ", TykNormalTime, "", true, 50, -1},
    {"a second registration", true, "5", "3", TykNormalTime, "Normal time on P@ for 261214 is registered already.",
     false, 50, -1},
    {"another type", true, "5", "3", TykOvertime, "", false, 50, 30},
    {"closed resource", false, nullptr, "3", TykNormalTime,
     "Project P@ not available: your resource on it is closed.", false, -1, -1},
  };
  int number = 0;
  for (const auto& c : cases) {
    TykTestTransaction transaction;
    std::string id = "G" + std::to_string(++number);
    TykMdlProjectOrkHandle project;
    TykMdlResourceOrkHandle resource = AnnsProject(id, project);
    if (c.before)
      Book(project, "261214", TykNormalTime, c.before);
    resource->SetClosedFlag(!c.open);
    TykDayHours hours;
    ASSERT_TRUE(hours.Read(c.typed).IsOk()) << c.what;
    OrkRefusal answer = hours.Register(project, Day("261214"), c.type);
    std::string reason = c.reason;
    if (reason.find("P@") != std::string::npos)
      reason.replace(reason.find("P@"), 2, id);
    EXPECT_EQ(reason, static_cast<const char*>(answer.Text())) << c.what;
    EXPECT_EQ(c.nothing, hours.RegisteredNothing()) << c.what;
    for (int type : {TykNormalTime, TykOvertime}) {
      TykMdlTimeRecOrkHandle record;
      bool found = TykMdlTimeRec::FindTimeRec(project, Day("261214"), type, record);
      EXPECT_EQ(type == TykNormalTime ? c.normal : c.over, found ? record->Hours() : -1) << c.what;
    }
  }
}

// A day's hours set without its record in hand go to the record the day
// has: it takes the hours or goes, and no second record is made.
TEST_F(TykBookingRuleTest, ASetFindsTheDaysRecord)
{
  const struct {
    const char* typed;
    int after; // the day's tenths, -1 for none
  } cases[] = {{"7", 70}, {"5", 50}, {"0", -1}, {"", -1}};
  int number = 0;
  for (const auto& c : cases) {
    TykTestTransaction transaction;
    TykMdlProjectOrkHandle project;
    AnnsProject("S" + std::to_string(++number), project);
    Book(project, "261214", TykNormalTime, "5");
    TykDayHours hours;
    ASSERT_TRUE(hours.Read(c.typed).IsOk()) << c.typed;
    TykMdlTimeRecOrkHandle none;
    EXPECT_TRUE(hours.Store(none, project, Day("261214"), TykNormalTime).IsOk()) << c.typed;
    TykMdlTimeRecOrkHandle record;
    bool found = TykMdlTimeRec::FindTimeRec(project, Day("261214"), TykNormalTime, record);
    EXPECT_EQ(c.after, found ? record->Hours() : -1) << c.typed;
    EXPECT_TRUE(record == none) << c.typed;
  }
}

// A typed type: "o" is overtime, every other answer normal time, which the
// note says.
TEST(TykTypeAnswer, EveryOtherAnswerIsNormalTime)
{
  const struct {
    const char* answer;
    int type;
    const char* note;
  } cases[] = {
    {"n", TykNormalTime, ""},
    {"o", TykOvertime, ""},
    {"p", TykNormalTime, "Registered as normal time."},
    {"O", TykNormalTime, "Registered as normal time."},
    {"", TykNormalTime, "Registered as normal time."},
    {"overtime", TykNormalTime, "Registered as normal time."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.type, TykDayHours::TypeOfAnswer(c.answer)) << c.answer;
    EXPECT_STREQ(c.note, TykDayHours::TypeNote(c.answer)) << c.answer;
  }
}

// A week's row stored at once: each day's record found, made, changed or
// removed as the day's hours say, whether or not the project was in the
// week before; the first day that cannot take its hours is named and
// stops the row.
TEST_F(TykBookingRuleTest, AWeeksRowStoresEachDay)
{
  const struct {
    const char* what;
    bool closed;           // ann's resource on the project is closed
    const char* before[7]; // each day's hours before, or none
    const char* typed[7];
    int refused;    // the day refused, -1 for none
    int after[7];   // each day's tenths after, -1 for none
  } cases[] = {
    {"new in the week", false, {}, {"1", "", "2", "", "", "", "3"}, -1, {10, -1, 20, -1, -1, -1, 30}},
    {"changed, kept, removed and made", false,
     {"1", "2", "3", nullptr, "5", nullptr, nullptr},
     {"1", "4", "", "6", "0", "", ""}, -1, {10, 40, -1, 60, -1, -1, -1}},
    {"every day removed", false, {"1", "2", "3", "4", "5", "6", "7"}, {"", "", "", "", "", "", ""}, -1,
     {-1, -1, -1, -1, -1, -1, -1}},
    {"a closed resource changes no day", true, {"1"}, {"2", "3", "", "", "", "", ""}, 0,
     {10, -1, -1, -1, -1, -1, -1}},
  };
  int number = 0;
  for (const auto& c : cases) {
    TykTestTransaction transaction;
    TykMdlProjectOrkHandle project;
    TykMdlResourceOrkHandle resource = AnnsProject("W" + std::to_string(++number), project);
    resource->SetClosedFlag(c.closed);
    OrkDate monday = Day("261214");
    TykDayHours days[7];
    for (int day = 0; day < 7; day++) {
      std::string date = "2612" + std::to_string(14 + day);
      if (c.before[day])
        Book(project, date.c_str(), TykNormalTime, c.before[day]);
      ASSERT_TRUE(days[day].Read(c.typed[day] ? c.typed[day] : "").IsOk()) << c.what;
    }
    TykMdlWeekOrkHandle week;
    ASSERT_TRUE(TykMdlWeek::FindWeek(monday, week, true));
    int refused = -1;
    OrkRefusal stored = TykDayHours::StoreWeek(days, project, week, monday, TykNormalTime, refused);
    EXPECT_EQ(c.refused < 0, stored.IsOk()) << c.what;
    if (c.refused >= 0) {
      EXPECT_EQ(c.refused, refused) << c.what;
    }
    for (int day = 0; day < 7; day++) {
      TykMdlTimeRecOrkHandle record;
      bool found = TykMdlTimeRec::FindTimeRec(project, OrkDate(monday).AddDays(day), TykNormalTime, record);
      EXPECT_EQ(c.after[day], found ? record->Hours() : -1) << c.what << ", day " << day;
    }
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
      TykMdlWeekOrkHandle ownWeek;
      EXPECT_EQ(expected, static_cast<const char*>(TykDayHours::MayBook(project, ownWeek).Text())) << acting;
    }
    TykSetActingUser("");
  }
}

// Booking is asked for the week's owner, whoever is the current user: an
// administrator who works on bob's week books as bob would, and the hours
// of ann's own week follow ann's resources.
TEST_F(TykBookingRuleTest, TheWeeksOwnerIsAskedNotTheCurrentUser)
{
  const struct {
    const char* owner;   // whose week
    const char* current; // the current user while the rule is asked
    bool ownerIsResource;
    const char* reason; // empty when the hours may be booked
  } cases[] = {
    {"bob", "bob", true, ""},
    {"bob", "bob", false, "Project R@ not available: you are no resource of it."},
    {"bob", "ann", true, ""},
    {"bob", "ann", false, "Project R@ not available: bob is no resource of it."},
    {"ann", "bob", true, ""},
    {"ann", "bob", false, "Project R@ not available: ann is no resource of it."},
  };
  {
    TykTestTransaction transaction;
    NewPerson("bob");
  }
  int number = 0;
  for (const auto& c : cases) {
    TykTestTransaction transaction;
    std::string id = "R" + std::to_string(++number);
    TykMdlProjectOrkHandle project = NewProject(id.c_str());
    // The other person is always a resource: a rule that asked the wrong
    // person would let every case book.
    for (const char* login : {"ann", "bob"}) {
      if (c.owner == std::string(login) && !c.ownerIsResource)
        continue;
      TykMdlPersonOrkHandle person;
      ASSERT_TRUE(TykMdlPerson::FindPerson(login, person));
      TykMdlResourceOrkHandle resource;
      resource.NewObject(TykTimeDB);
      ASSERT_TRUE(resource->Link(project, person));
    }
    TykMdlWeekOrkHandle week;
    TykSetCurrentUser(c.owner);
    ASSERT_TRUE(TykMdlWeek::FindWeek(Day("261214"), week, true));
    TykSetCurrentUser(c.current);
    TykSetActingUser(c.current);
    std::string expected = c.reason;
    std::string::size_type at = expected.find('@');
    if (at != std::string::npos)
      expected.replace(at - 1, 2, id);
    EXPECT_EQ(expected, static_cast<const char*>(TykDayHours::MayBook(project, week).Text())) << id;
    // The week's store asks the same rule (a refused one stores nothing).
    if (!expected.empty()) {
      TykDayHours days[7];
      ASSERT_TRUE(days[0].Read("4").IsOk());
      int day = 0;
      OrkRefusal stored = TykDayHours::StoreWeek(days, project, week, Day("261214"), TykNormalTime, day);
      EXPECT_EQ(expected, static_cast<const char*>(stored.Text())) << id;
    }
    TykSetActingUser("");
    TykSetCurrentUser("ann");
  }
}
