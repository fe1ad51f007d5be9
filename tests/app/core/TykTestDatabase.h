// A fresh time database in a temporary directory for each test, with
// helpers that build persons, projects and booked hours in it.
#ifndef TYKTESTDATABASE_H
#define TYKTESTDATABASE_H

#include "OrkDatabase.h"
#include "OrkDate.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlTimeRec.h"
#include "TykUtil.h"
#include "ZemtraScratchDir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

// A temporary directory that TYKDIR names while the test runs.
class TykTestDir
{
public:
  TykTestDir();
  ~TykTestDir();
  TykTestDir(const TykTestDir&) = delete;
  TykTestDir& operator=(const TykTestDir&) = delete;

  const std::string& Path() const { return TheDir.Path(); }
  std::string File(const char* aName) const { return TheDir.File(aName); }
  // The database's base name, without the ".db" of its data file.
  std::string Base() const { return File("tramvok"); }
  int NumberOfFiles() const;

private:
  ZemtraScratchDir TheDir;
};

// Starts a transaction on the time database and commits it at scope end.
class TykTestTransaction
{
public:
  TykTestTransaction() { TykTimeDB.StartTransaction(); }
  ~TykTestTransaction() { TykTimeDB.CommitTransaction(); }
};

class TykDatabaseTest : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;
  // Closes and opens the file again, so that objects are read from disk.
  void Reopen();

  // Persons, projects and hours; each needs an open transaction.
  TykMdlPersonOrkHandle NewPerson(const char* aLogin);
  TykMdlProjectOrkHandle NewProject(const char* aId);
  TykMdlTimeRecOrkHandle Book(TykMdlProjectOrkHandle& aProject, const char* aDay, int aType,
                              const char* aHours);
  static OrkDate Day(const char* aYYMMDD);
  static int NumberOfObjects();

  TykTestDir TheDir;
};

// A fresh time database whose current user is the person "ann".
class TykUserDatabaseTest : public TykDatabaseTest
{
protected:
  void SetUp() override
  {
    TykDatabaseTest::SetUp();
    TykSetCurrentUser("ann");
    TykTestTransaction transaction;
    TykMdlPersonOrkHandle ann = NewPerson("ann");
    Furnish(ann);
  }

  // What a test's database holds besides the bare person ann, made in the
  // same transaction.
  virtual void Furnish(TykMdlPersonOrkHandle&) {}
};

// Runs aBody in a child process and returns its exit status (-1 when it
// did not exit normally). The child ends with _exit, so nothing of the
// parent's state is destroyed twice.
int TykRunInChild(const std::function<int()>& aBody);

#endif
