// Stored classes, associations and a database fixture shared by the tests of
// the object layer. Every test works on a real database in a fresh directory.
#ifndef ORKOBJTESTMODEL_H
#define ORKOBJTESTMODEL_H

#include "OrkAssociable.h"
#include "OrkDatabase.h"
#include "OrkFileStorage.h"
#include "OrkMasterObject.h"
#include "OrkTestFiles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// An associable test object. Version 1 stored only TheValue; version 2 adds
// the text and a handle. TheWriteVersion lets a test write the old layout.
class OrkObjTestItem : public OrkAssociable
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  void Destruct() override;

  long TheValue = 0;
  OrkDString TheText;
  OrkHandle TheRef;

  static short TheWriteVersion;
  static short TheLastReadVersion;
  static int TheSaveCount;
  static int TheDestructCount;
};

ORK_DECLARE_HANDLE(OrkObjTestItem, OrkAssociableOrkHandle);

// A stored class unrelated to OrkObjTestItem, for the type checks.
class OrkObjTestOther : public OrkStorable
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
};

ORK_DECLARE_HANDLE(OrkObjTestOther, OrkStorableOrkHandle);

// One parent holds many children; a child has one parent.
extern const OrkAssocDescr OrkObjTestChildren;
extern const OrkAssocDescr OrkObjTestParent;
// Many to many, both ways.
extern const OrkAssocDescr OrkObjTestFriends;
extern const OrkAssocDescr OrkObjTestFriendOf;

// A database in a fresh directory, with shortcuts for the usual steps.
class OrkObjDbTest : public ::testing::Test
{
protected:
  void SetUp() override;
  void TearDown() override;

  std::string Name() const { return TheDir.File("db"); }
  // Creates the database; fails the test when that does not work.
  void Create(int aBlockSize = 100);
  // Deletes the database object and opens the file again.
  bool Reopen(OrkOpenModes aMode = Ork_Write);
  void Close();
  // A new item with a value, inside the caller's transaction.
  OrkObjTestItemOrkHandle NewItem(long aValue);
  OrkMasterObjectOrkHandle Master();
  int FreeBlocks();

  OrkTestTmpDir TheDir;
  std::unique_ptr<OrkDatabase> TheDb;
  OrkStatus TheStatus;
};

// A created database with a transaction open during the test.
class OrkObjTxTest : public OrkObjDbTest
{
protected:
  void SetUp() override;
  void TearDown() override;
  // Commits, reopens and starts a new transaction.
  void Cycle();
  OrkObjTestItemOrkHandle At(long aAddress);
};

#endif
