/*
 * Gives each test its own temporary directory with a newly created time database, and closes that
 * database when the test ends. The helpers make their objects in the one global TykTimeDB. A
 * booked record belongs to the current user, so a test sets that user before it books. A function
 * apart from these runs a body in a forked child.
 */
#include "TykTestDatabase.h"

#include "OrkMasterObject.h"
#include "OrkStatus.h"
#include "TykUtil.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

TykTestDir::TykTestDir() : TheDir("tyk-")
{
  setenv("TYKDIR", Path().c_str(), 1);
}

TykTestDir::~TykTestDir()
{
  unsetenv("TYKDIR");
}

int TykTestDir::NumberOfFiles() const
{
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Path())) {
    (void)entry;
    n++;
  }
  return n;
}

void TykDatabaseTest::SetUp()
{
  OrkStatus status;
  ASSERT_TRUE(TykTimeDB.CreateDB(TheDir.Base().c_str(), status, 230));
  TykSetCurrentUser("");
}

void TykDatabaseTest::TearDown()
{
  // A test may have closed the database itself.
  if (TykTimeDB.IsOpen())
    TykTimeDB.Close();
  TykSetCurrentUser("");
}

void TykDatabaseTest::Reopen()
{
  TykTimeDB.Close();
  OrkStatus status;
  ASSERT_TRUE(TykTimeDB.OpenDB(TheDir.Base().c_str(), status));
}

namespace {
template <class Handle>
Handle NewItem(WexModelOrkHandle& aLib, const char* aName)
{
  Handle item;
  item.NewObject(TykTimeDB);
  // A refused name fails the test but does not end it; the item is returned all the same.
  EXPECT_TRUE(aLib->AddLibItemQuiet(aName, item)) << aName;
  return item;
}
} // namespace

TykMdlPersonOrkHandle TykDatabaseTest::NewPerson(const char* aLogin)
{
  WexModelOrkHandle lib;
  TykMdlPerson::GetPersonLib(lib);
  return NewItem<TykMdlPersonOrkHandle>(lib, aLogin);
}

TykMdlProjectOrkHandle TykDatabaseTest::NewProject(const char* aId)
{
  WexModelOrkHandle lib;
  TykMdlProject::GetProjectLib(lib);
  return NewItem<TykMdlProjectOrkHandle>(lib, aId);
}

TykMdlTimeRecOrkHandle TykDatabaseTest::Book(TykMdlProjectOrkHandle& aProject, const char* aDay,
                                             int aType, const char* aHours)
{
  TykMdlTimeRecOrkHandle rec;
  rec.NewObject(TykTimeDB);
  EXPECT_TRUE(rec->Init(aProject, Day(aDay), aType)) << aDay;
  // Hours are kept in whole tenths: "7.5" becomes 75.
  int tenths = -1;
  EXPECT_TRUE(TykMdlTimeRec::TextToTenths(aHours, tenths)) << aHours;
  EXPECT_TRUE(rec->SetHours(tenths)) << aHours;
  return rec;
}

OrkDate TykDatabaseTest::Day(const char* aYYMMDD)
{
  OrkDate date;
  EXPECT_TRUE(date.SetDate(aYYMMDD)) << aYYMMDD;
  return date;
}

int TykDatabaseTest::NumberOfObjects()
{
  OrkMasterObjectOrkHandle master;
  TykTimeDB.MasterObj(master);
  return int(master->NumberOfObjects());
}

int TykRunInChild(const std::function<int()>& aBody)
{
  // Pending output would otherwise be copied into the child and could appear twice.
  fflush(nullptr);
  pid_t child = fork();
  if (child == 0)
    _exit(aBody());
  int status = 0;
  // A child ended by a signal counts as -1 too.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}
