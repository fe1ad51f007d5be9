/*
 * Fills a fresh test database with a fixed set of persons, projects, rates, hours and comments,
 * and compares generated text with stored expected files. SetUp works through the tables in order
 * of dependence: persons and projects come first, because resources and bookings look them up by
 * login and id. Bookings are made as the person concerned, by switching the current user, which is
 * "ann" again after each one. MaskNow replaces the varying time of writing, so that ExpectFile can
 * compare the rest byte for byte.
 */
#include "TykReportFixture.h"

#include "TykAppTestSupport.h"
#include "TykMdlSetup.h"
#include "TykMdlWeek.h"

#include <fstream>
#include <algorithm>
#include <cctype>

namespace {
struct PersonData
{
  const char* TheLogin;
  const char* TheFirstName;
  const char* TheSurname;
  int TheNumber;
  const char* ThePhoneWork;
  const char* ThePhonePriv;
  const char* TheEmail;
};

// The rows cover missing parts of a name: "carl" has none at all and "dora" no surname. The
// surname of "max" is 40 characters long, a case for column widths.
const PersonData ThePersons[] = {
  {"ann", "Ann", "Smith", 42, "555-0101", "555-0199", "ann@example.com"},
  {"bob", "Bob", "Jones", 7, "555-0102", "", "bob@example.com"},
  {"carl", "", "", 0, "", "", ""},
  {"dora", "Dora", "", 0, "555-0104", "", ""},
  {"max", "Max", "Abcdefghijklmnopqrstuvwxyzabcdefghijklmn", 1, "", "", ""},
};

struct ProjectData
{
  const char* TheId;
  const char* TheDescription;
  bool TheBillable;
  int TheCustomer;
  bool TheClosed;
};

// "EMPTY" has no row in TheHours, and "P2" is closed yet has hours, so both cases occur in the
// data.
const ProjectData TheProjects[] = {
  {"P1", "First project", true, 1234, false},
  {"P2", "Second project", true, 0, true},
  {"P3", "Internal work", false, 55, false},
  {"HOLIDAY", "Time off", false, 0, false},
  {"EMPTY", "Nothing booked", false, 0, false},
  {"LONGPROJECTID-20CHR", "A description of exactly forty character", false, 0, false},
};

struct HoursData
{
  const char* TheLogin;
  const char* TheProject;
  const char* TheDay;
  int TheType;
  const char* TheHours;
  const char* TheComment;
};

// Days are written as yymmdd: 990118 is a Monday, and 990112 falls in the week before. In the
// later week "ann" has 19 hours on P1 (7.5 + 8 + 1.5 + 2) and 28.5 in all. On 990119 she has two
// rows on P1 that differ in type, one with a comment of blanks only.
const HoursData TheHours[] = {
  {"ann", "P1", "990112", 1, "11", ""},
  {"ann", "P1", "990118", 0, "7.5", "Kick-off meeting with the customer."},
  {"ann", "P1", "990119", 0, "8", ""},
  {"ann", "P1", "990119", 1, "1.5", "   "},
  {"ann", "P1", "990120", 2, "2", "Release night: the installation ran until three in the morning "
                                  "and the customer signed the acceptance protocol."},
  {"ann", "P2", "990118", 0, "1", "Review of the last invoice."},
  {"ann", "HOLIDAY", "990121", 0, "8", ""},
  {"ann", "LONGPROJECTID-20CHR", "990122", 0, "0.5", ""},
  {"bob", "P1", "990118", 0, "6", "Bob's comment, not in ann's diary."},
  {"bob", "P1", "990119", 2, "1", ""},
  {"bob", "P3", "990120", 0, "4", ""},
};
} // namespace

void TykReportFixture::SetUp()
{
  TykDatabaseTest::SetUp();
  std::ofstream(TheDir.File("organisation")) << "Zorva Engineering\n";
  TykSetCurrentUser("ann");
  // Lives until SetUp returns, so all the objects below are made within this one transaction.
  TykTestTransaction transaction;
  for (const PersonData& p : ThePersons) {
    TykMdlPersonOrkHandle person = NewPerson(p.TheLogin);
    person->SetFirstName(p.TheFirstName);
    person->SetSurname(p.TheSurname);
    person->SetEmployeeNumber(p.TheNumber);
    person->SetPhoneWork(p.ThePhoneWork);
    person->SetPhonePriv(p.ThePhonePriv);
    person->SetEmailAddress(p.TheEmail);
  }
  for (const ProjectData& p : TheProjects) {
    TykMdlProjectOrkHandle project = NewProject(p.TheId);
    project->SetDescription(p.TheDescription);
    // This flips the flag instead of setting it, so the table's value holds only if a new project
    // starts as not billable.
    if (p.TheBillable)
      project->ToggleBillable();
    project->SetCustNumber(p.TheCustomer);
    project->SetClosedFlag(p.TheClosed);
  }
  TykMdlProjectOrkHandle p1 = Project("P1");
  p1->SetRemarks("Hours are billed monthly to the customer. Travel time counts as normal time, "
                 "waiting time at the customer's site does not count at all.");
  TykMdlProjectOrkHandle p2 = Project("P2");
  TykAddResource(p1, "ann", 100, 150);
  TykAddResource(p1, "bob", 80, 120, true);
  TykAddResource(p2, "ann", 90, 90);
  for (const HoursData& h : TheHours)
    BookAs(h.TheLogin, h.TheProject, h.TheDay, h.TheType, h.TheHours, h.TheComment);
  TykMdlSetupOrkHandle setup;
  TykMdlSetup::GetSetup(setup);
  setup->SetTimeOffProject("HOLIDAY");
  TykMdlWeekOrkHandle week;
  // The current user is "ann" here, since BookAs puts her back after each row, including the last
  // ones, which belong to "bob".
  ASSERT_TRUE(TykMdlWeek::FindWeek(Day("990118"), week, false));
  week->SetDayComment(1, "Sprint planning for the new release.");
  week->SetDayComment(4, "Day off.");
}

void TykReportFixture::BookAs(const char* aLogin, const char* aProject, const char* aDay,
                              int aType, const char* aHours, const char* aComment)
{
  TykSetCurrentUser(aLogin);
  TykMdlProjectOrkHandle project = Project(aProject);
  Book(project, aDay, aType, aHours)->SetComment(aComment);
  // Goes back to "ann" whoever was current before the call, so a test that works as another user
  // must set that user again after booking.
  TykSetCurrentUser("ann");
}

// A failed lookup is reported with the id, but the handle is still returned: ASSERT_TRUE cannot be
// used in a function that returns a value.
TykMdlProjectOrkHandle TykReportFixture::Project(const char* aId)
{
  TykMdlProjectOrkHandle project;
  EXPECT_TRUE(TykMdlProject::FindProject(aId, project)) << aId;
  return project;
}

TykMdlPersonOrkHandle TykReportFixture::Person(const char* aLogin)
{
  TykMdlPersonOrkHandle person;
  EXPECT_TRUE(TykMdlPerson::FindPerson(aLogin, person)) << aLogin;
  return person;
}

// Only a time at the very end of the first line is replaced: "Written Mon Jan 18 09:05:00 1999"
// becomes "Written <now>". Text without one comes back unchanged.
std::string TykReportFixture::MaskNow(const std::string& aText)
{
  // Without a newline find gives npos, the largest size_t, so the minimum makes the whole text the
  // first line.
  size_t end = std::min(aText.find('\n'), aText.size());
  std::string masked = aText;
  // The length test has to come first, because the unsigned subtraction would wrap around on a
  // shorter line.
  if (end >= TheCtimeLength && IsCtimeAt(aText, end - TheCtimeLength))
    masked.replace(end - TheCtimeLength, TheCtimeLength, "<now>");
  return masked;
}

bool TykReportFixture::IsCtimeAt(const std::string& aText, size_t aAt)
{
  // A for an upper-case letter, a for a lower-case one, 9 for a digit, _ for
  // a digit or a blank; every other character stands for itself.
  static const char TheShape[] = "Aaa Aaa _9 99:99:99 9999";
  // The shape has 24 characters, and TheCtimeLength must not exceed that, as it bounds the index
  // into both strings.
  if (aAt + TheCtimeLength > aText.size())
    return false;
  for (size_t i = 0; i < TheCtimeLength; i++) {
    // The is... functions are undefined for negative values other than EOF, which a plain char
    // above 127 can become.
    unsigned char c = aText[aAt + i];
    bool fits = false;
    switch (TheShape[i]) {
      case 'A': fits = isupper(c); break;
      case 'a': fits = islower(c); break;
      case '9': fits = isdigit(c); break;
      // A day below 10 may be padded with a blank, as in "Jan  5".
      case '_': fits = isdigit(c) || c == ' '; break;
      default: fits = c == TheShape[i];
    }
    if (!fits)
      return false;
  }
  return true;
}

void TykReportFixture::ExpectFile(const char* aName, const std::string& aText)
{
  std::string path = std::string(ZEMTRA_SOURCE_DIR) + "/tests/app/core/expected/" + aName;
  // With the variable set, the expected file is rewritten first and the comparison below reads
  // back that new text, so differences show in the changed file and not as a failure. Binary mode
  // keeps line ends as they are.
  if (getenv("ZEMTRA_UPDATE_GOLDEN"))
    std::ofstream(path, std::ios::binary) << aText;
  EXPECT_EQ(TykReadFile(path), aText) << "expected file " << aName;
}
