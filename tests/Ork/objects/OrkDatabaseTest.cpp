// The database through real files: transactions, creation, opening modes,
// the master chain, and what happens to a transaction left open.
#include "OrkObjTestModel.h"
#include "OrkStopTest.h"

#include "OrkCrashPoint.h"

#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Creates an item in a transaction of its own and returns its address, which stays usable after
// the database is closed and opened again, when handles have become null. No Update is needed
// after setting the value, because a new object is written at the commit anyway.
long MakeItem(OrkObjDbTest* aTest, OrkDatabase& aDb, long aValue)
{
  OrkObjTestItemOrkHandle item;
  aDb.StartTransaction();
  item.NewObject(aDb);
  item->TheValue = aValue;
  aDb.CommitTransaction();
  (void)aTest;
  return item.Address();
}

// Reads an item's value in a transaction of its own, or gives -1 when the handle is null. The null
// check comes first because the handle is dereferenced only for an object that is there.
long ReadValue(OrkDatabase& aDb, long aAddress)
{
  OrkObjTestItemOrkHandle item;
  item.SetAddress(aAddress, &aDb);
  aDb.StartTransaction();
  long value = item.IsNull() ? -1 : item->TheValue;
  aDb.CommitTransaction();
  return value;
}

} // namespace

TEST_F(OrkObjDbTest, NestedTransactionsWriteOnlyAtTheOutermostCommit)
{
  Create();
  long address = MakeItem(this, *TheDb, 1);
  OrkObjTestItemOrkHandle item;
  item.SetAddress(address, TheDb.get());
  int levels[3];
  for (int i = 0; i < 3; i++) {
    TheDb->StartTransaction();
    // Each start adds a level: 1, 2, 3.
    levels[i] = TheDb->TransactionLevel();
  }
  EXPECT_EQ(1, levels[0]);
  EXPECT_EQ(3, levels[2]);
  item->TheValue = 42;
  item.Update();
  // Taken after the Update and before any commit, so the checks below show that the two inner
  // commits save nothing and the outermost saves the item exactly once.
  int saves = OrkObjTestItem::TheSaveCount;
  TheDb->CommitTransaction();
  EXPECT_EQ(2, TheDb->TransactionLevel());
  TheDb->CommitTransaction();
  EXPECT_EQ(1, TheDb->TransactionLevel());
  EXPECT_TRUE(TheDb->InTransaction());
  EXPECT_EQ(saves, OrkObjTestItem::TheSaveCount);
  TheDb->CommitTransaction();
  EXPECT_EQ(0, TheDb->TransactionLevel());
  EXPECT_FALSE(TheDb->InTransaction());
  EXPECT_EQ(saves + 1, OrkObjTestItem::TheSaveCount);
  // Opening the file anew makes the value come from the file and not from the object in memory.
  ASSERT_TRUE(Reopen());
  EXPECT_EQ(42, ReadValue(*TheDb, address));
}

TEST_F(OrkObjDbTest, NewDatabaseHoldsOnlyItsMasterObject)
{
  Create();
  TheDb->StartTransaction();
  OrkMasterObjectOrkHandle master = Master();
  // The master object counts itself and is the first in its own chain; stepping past the last
  // object makes the handle null.
  EXPECT_EQ(1, master->NumberOfObjects());
  OrkHandle first;
  master->FirstObject(first);
  EXPECT_TRUE(first == master);
  master->NextObject(first);
  EXPECT_TRUE(first.IsNull());
  TheDb->CommitTransaction();
}

TEST_F(OrkObjDbTest, CreateOverAnExistingFileFailsAndLeavesItAlone)
{
  Create();
  MakeItem(this, *TheDb, 7);
  Close();
  std::string before = OrkTestReadFile(Name() + ".db");
  OrkDatabase other;
  OrkStatus status;
  EXPECT_FALSE(other.CreateDB(Name().c_str(), status));
  EXPECT_EQ(unsigned(OrkStatus::FileExists), status.Code());
  EXPECT_FALSE(other.IsOpen());
  // The whole file is compared, so a failed creation may not touch even its header.
  EXPECT_EQ(before, OrkTestReadFile(Name() + ".db"));
}

TEST_F(OrkObjDbTest, FailedOpenLeavesTheObjectReadyForAnotherName)
{
  OrkStatus status;
  EXPECT_FALSE(TheDb->OpenDB(TheDir.File("missing").c_str(), status));
  EXPECT_EQ(unsigned(OrkStatus::CannotOpenDatabase), status.Code());
  EXPECT_FALSE(TheDb->IsOpen());
  // The same database object is used again after its failed open.
  Create();
  EXPECT_TRUE(TheDb->IsOpen());
}

TEST_F(OrkObjDbTest, VersionIdNamesTheFileFormat)
{
  OrkDString version;
  OrkDatabase::VersionId(version);
  EXPECT_STREQ("ORK version 2.22", version);
}

TEST_F(OrkObjDbTest, ClearCacheInsideATransactionChangesNothing)
{
  Create();
  long address = MakeItem(this, *TheDb, 5);
  OrkObjTestItemOrkHandle item;
  item.SetAddress(address, TheDb.get());
  TheDb->StartTransaction();
  OrkObjTestItem* loaded = &*item;
  // Changed but not yet marked by Update, so an object dropped from the cache here would lose the
  // 6. The equal pointers below show that it stays in place during the transaction.
  loaded->TheValue = 6;
  TheDb->ClearCache();
  EXPECT_EQ(loaded, &*item);
  EXPECT_EQ(6, item->TheValue);
  item.Update();
  TheDb->CommitTransaction();
  // Outside a transaction the cache may be emptied, so the value is then read from what the commit
  // stored.
  TheDb->ClearCache();
  EXPECT_EQ(6, ReadValue(*TheDb, address));
}

TEST_F(OrkObjDbTest, TwoThousandObjectsSurviveAReopenWithTheChainIntact)
{
  Create();
  TheDb->StartTransaction();
  for (int i = 0; i < 2000; i++)
    NewItem(i);
  TheDb->CommitTransaction();
  ASSERT_TRUE(Reopen());
  TheDb->StartTransaction();
  OrkMasterObjectOrkHandle master = Master();
  // The 2000 items and the master object.
  EXPECT_EQ(2001, master->NumberOfObjects());
  OrkStorableOrkHandle object;
  master->FirstObject(object);
  EXPECT_TRUE(object == master);
  master->NextObject(object);
  long expected = 0;
  OrkStorableOrkHandle previous = master;
  while (!object.IsNull()) {
    OrkObjTestItemOrkHandle item(object);
    // The chain keeps the order of creation, so the values come back as 0, 1, 2 and so on, and a
    // lost or swapped link shows at the item where it happens.
    EXPECT_EQ(expected, item->TheValue);
    expected++;
    previous = object;
    master->NextObject(object);
  }
  EXPECT_EQ(2000, expected);
  TheDb->CommitTransaction();
}

TEST_F(OrkObjDbTest, DeletedBlocksReachTheFreeChain)
{
  Create(64);
  long address;
  {
    TheDb->StartTransaction();
    OrkObjTestItemOrkHandle item = NewItem(3);
    // The text alone has 66 characters, so the record cannot fit into one block of 64 bytes.
    item->TheText = "a text long enough to need more than one block of sixty-four bytes";
    TheDb->CommitTransaction();
    address = item.Address();
  }
  // The size has to be asked for while the record exists; it is the number of blocks that the free
  // chain must gain.
  int blocks = TheDb->GetOrkStorage()->Size(address);
  EXPECT_GT(blocks, 1);
  int before = FreeBlocks();
  OrkObjTestItemOrkHandle item, other;
  item.SetAddress(address, TheDb.get());
  // A second handle to the same object, to show that deleting through one handle makes the others
  // null as well.
  other = item;
  TheDb->StartTransaction();
  item.DeleteObject();
  EXPECT_TRUE(item.IsNull());
  EXPECT_TRUE(other.IsNull());
  TheDb->CommitTransaction();
  EXPECT_EQ(before + blocks, FreeBlocks());
  ASSERT_TRUE(Reopen());
  // Counted again after opening the file, so the free chain is known to be stored and not only
  // kept in memory.
  EXPECT_EQ(before + blocks, FreeBlocks());
  TheDb->StartTransaction();
  EXPECT_EQ(1, Master()->NumberOfObjects());
  TheDb->CommitTransaction();
}

TEST_F(OrkObjDbTest, DeletingLinksTheNeighboursInTheChain)
{
  Create();
  TheDb->StartTransaction();
  OrkObjTestItemOrkHandle a = NewItem(1), b = NewItem(2), c = NewItem(3);
  // Removes the middle of the chain, so a must now lead to c. The count goes from 4 to 3, the
  // master included, and the walk sees this before any commit.
  b.DeleteObject();
  OrkMasterObjectOrkHandle master = Master();
  EXPECT_EQ(3, master->NumberOfObjects());
  OrkHandle walk;
  master->FirstObject(walk);
  master->NextObject(walk);
  EXPECT_TRUE(walk == a);
  master->NextObject(walk);
  EXPECT_TRUE(walk == c);
  master->NextObject(walk);
  EXPECT_TRUE(walk.IsNull());
  // Removing the first and then the last item leaves the master alone, with nothing after it.
  a.DeleteObject();
  c.DeleteObject();
  master->FirstObject(walk);
  master->NextObject(walk);
  EXPECT_TRUE(walk.IsNull());
  EXPECT_EQ(1, master->NumberOfObjects());
  TheDb->CommitTransaction();
}

TEST_F(OrkObjDbTest, OlderVersionIsUpgradedAtTheNextWritableCommit)
{
  Create();
  OrkObjTestItem::TheWriteVersion = 1;
  long address = MakeItem(this, *TheDb, 9);
  // The version is a static shared by all tests, so it is set back as soon as the old record is
  // written.
  OrkObjTestItem::TheWriteVersion = 2;
  ASSERT_TRUE(Reopen());
  // This only reads, without an Update, yet its commit writes the record again in version 2
  // because it was read as version 1. The second open below therefore reads version 2, with the
  // text that the upgrade filled in.
  EXPECT_EQ(9, ReadValue(*TheDb, address));
  EXPECT_EQ(1, OrkObjTestItem::TheLastReadVersion);
  ASSERT_TRUE(Reopen());
  OrkObjTestItemOrkHandle item;
  item.SetAddress(address, TheDb.get());
  TheDb->StartTransaction();
  EXPECT_STREQ("upgraded", item->TheText);
  TheDb->CommitTransaction();
  EXPECT_EQ(2, OrkObjTestItem::TheLastReadVersion);
}

TEST_F(OrkObjDbTest, ReadOnlyDatabaseIsNeverWritten)
{
  Create();
  OrkObjTestItem::TheWriteVersion = 1;
  long address = MakeItem(this, *TheDb, 9);
  OrkObjTestItem::TheWriteVersion = 2;
  Close();
  std::string before = OrkTestReadFile(Name() + ".db");
  ASSERT_TRUE(Reopen(Ork_ReadOnly));
  EXPECT_TRUE(TheDb->IsReadOnly());
  OrkObjTestItemOrkHandle item, made;
  item.SetAddress(address, TheDb.get());
  TheDb->StartTransaction();
  // The old record is still upgraded in memory when it is read; only writing it back is left out.
  EXPECT_STREQ("upgraded", item->TheText);
  item->TheValue = 10;
  item.Update();
  made.NewObject(*TheDb);
  // Refused calls report in their own ways: a new object leaves the handle null, naming returns
  // false, and a deletion leaves the handle as it was.
  EXPECT_TRUE(made.IsNull());
  EXPECT_FALSE(TheDb->NameObject("name", item));
  EXPECT_FALSE(item->NameObject("name", item));
  item.DeleteObject();
  EXPECT_FALSE(item.IsNull());
  TheDb->CommitTransaction();
  TheDb->ClearCache();
  Close();
  // Compared after the close, so that neither the commit nor closing the file can have written
  // anything.
  EXPECT_EQ(before, OrkTestReadFile(Name() + ".db"));
}

namespace {

// Crash hook that ends the process at the start of a commit. With _exit no destructor runs, so
// nothing is closed or written on the way out.
void DieAtCommit(const char* aPoint)
{
  if (strcmp(aPoint, "commit-start") == 0)
    _exit(3);
}

// The two ways a creation ends before its first commit: the process dies
// in the commit, or only the file was made.
void DieCreating(const std::string& aName)
{
  // The creation runs in a child process, so the hook is set and the death happens there, while
  // the test goes on.
  pid_t child = fork();
  if (child == 0) {
    OrkSetCrashHook(DieAtCommit);
    OrkDatabase db;
    OrkStatus status;
    db.CreateDB(aName.c_str(), status);
    // Reached only if the hook did not fire; status 0 then differs from the 3 that the parent
    // expects.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(3, WEXITSTATUS(status));
}

// Makes the storage file without a database on top of it, so it holds no master object yet.
void CreateFileOnly(const std::string& aName)
{
  OrkFileStorage storage;
  OrkStatus status;
  ASSERT_TRUE(storage.Create(aName.c_str(), status, 100, Ork_OnDisk));
}

} // namespace

TEST_F(OrkObjDbTest, UnfinishedCreationIsCompletedWhenWritable)
{
  for (auto unfinished : {DieCreating, CreateFileOnly}) {
    // The second round needs the name free again, as a creation over an existing file fails.
    // Removing a file that is not there, as in the first round, is no error.
    std::filesystem::remove(Name() + ".db");
    unfinished(Name());
    // Read-only, the creation cannot be completed, so the file counts as holding no database. The
    // writable open that follows adds the master object.
    EXPECT_FALSE(Reopen(Ork_ReadOnly));
    EXPECT_EQ(unsigned(OrkStatus::DatabaseNotFound), TheStatus.Code());
    ASSERT_TRUE(Reopen()) << TheStatus.Code();
    TheDb->StartTransaction();
    EXPECT_EQ(1, Master()->NumberOfObjects());
    NewItem(1);
    TheDb->CommitTransaction();
    // Opens read-only now that the creation is complete, and finds the master and the new item.
    ASSERT_TRUE(Reopen(Ork_ReadOnly));
    TheDb->StartTransaction();
    EXPECT_EQ(2, Master()->NumberOfObjects());
    TheDb->CommitTransaction();
    Close();
  }
}

TEST_F(OrkObjDbTest, ClosingInsideATransactionWritesNothingOfIt)
{
  Create();
  long address = MakeItem(this, *TheDb, 1);
  long doomed = MakeItem(this, *TheDb, 5);
  OrkObjTestItemOrkHandle item, gone;
  item.SetAddress(address, TheDb.get());
  gone.SetAddress(doomed, TheDb.get());
  TheDb->StartTransaction();
  item->TheValue = 2;
  item.Update();
  NewItem(3);
  // Freeing its blocks marks the file open: the next open rolls back.
  gone.DeleteObject();
  // Destroys the database with the transaction still open. The handles outlive it and become null.
  TheDb.reset();
  EXPECT_TRUE(item.IsNull());
  ASSERT_TRUE(Reopen());
  EXPECT_EQ(1, ReadValue(*TheDb, address));
  EXPECT_EQ(5, ReadValue(*TheDb, doomed));
  TheDb->StartTransaction();
  // The master and the two items committed earlier: the item made in the open transaction is gone
  // and the deleted one is back.
  EXPECT_EQ(3, Master()->NumberOfObjects());
  TheDb->CommitTransaction();
}

TEST_F(OrkObjDbTest, CloseWritesChangesAndNullsHandles)
{
  Create();
  long address = MakeItem(this, *TheDb, 1);
  OrkObjTestItemOrkHandle item;
  item.SetAddress(address, TheDb.get());
  EXPECT_TRUE(TheDb->Close());
  // A second close has nothing to close and returns false, and the same object can then open the
  // file again.
  EXPECT_FALSE(TheDb->Close());
  EXPECT_TRUE(item.IsNull());
  ASSERT_TRUE(TheDb->OpenDB(Name().c_str(), TheStatus));
  EXPECT_EQ(1, ReadValue(*TheDb, address));
}

TEST_F(OrkObjDbTest, PrintShowsTheAttributesAndTheHandle)
{
  Create();
  long address = MakeItem(this, *TheDb, 4);
  OrkObjTestItemOrkHandle item;
  item.SetAddress(address, TheDb.get());
  TheDb->ClearCache();
  OrkIofSetInteractive();
  testing::internal::CaptureStdout();
  // The order of the three prints matters. This one, with the cache cleared and no transaction
  // running, shows the handle as nil; the next reads the object and shows its attributes, after
  // which the handle prints its address.
  item.Print();
  TheDb->StartTransaction();
  item->Print();
  item.Print();
  TheDb->CommitTransaction();
  std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_NE(std::string::npos, printed.find("OrkHandle(OrkObjTestItem) nil\n")) << printed;
  EXPECT_NE(std::string::npos, printed.find("OrkObjTestItem \n")) << printed;
  EXPECT_NE(std::string::npos, printed.find("TheValue = 4\n")) << printed;
  EXPECT_NE(std::string::npos, printed.find("OrkHandle(OrkObjTestItem) address: ")) << printed;
}

TEST_F(OrkObjDbTest, OlderFileVersionIsWrittenAsTheCurrentOneAtTheFirstCommit)
{
  Create();
  long address = MakeItem(this, *TheDb, 3);
  Close();
  std::string file = Name() + ".db";
  std::string bytes = OrkTestReadFile(file);
  // Confirms that this byte holds the current file version before it is set to an older one.
  ASSERT_EQ(16, bytes[72]);
  bytes[72] = 14;
  OrkTestWriteFile(file, bytes);
  ASSERT_TRUE(Reopen());
  // Reading changes no object, yet the commit inside is enough to bring the version in the file
  // from 14 back to 16.
  EXPECT_EQ(3, ReadValue(*TheDb, address));
  Close();
  EXPECT_EQ(16, OrkTestReadFile(file)[72]);
}

TEST_F(OrkObjDbTest, CommitWithoutStartIsRefused)
{
  Create();
  EXPECT_FALSE(TheDb->CommitTransaction());
  // The refused commit leaves the level at 0 and does not take it below.
  EXPECT_EQ(0, TheDb->TransactionLevel());
}

using OrkObjDbDeathTest = OrkObjDbTest;

TEST_F(OrkObjDbDeathTest, OpeningTwiceStops)
{
  Create();
  EXPECT_STOP(TheDb->OpenDB(Name().c_str(), TheStatus), "opened multiple times");
}

TEST_F(OrkObjDbDeathTest, TransactionWithoutDatabaseStops)
{
  // EXPECT_DEATH runs the statement in a child process, so the stop does not end the test program.
  // The database object exists here, but no file was created or opened.
  EXPECT_DEATH(TheDb->StartTransaction(), "Cannot start transaction before DB is open");
}

TEST_F(OrkObjDbDeathTest, MasterObjectIsNeverDeleted)
{
  Create();
  TheDb->StartTransaction();
  OrkMasterObjectOrkHandle master = Master();
  EXPECT_STOP(master.DeleteObject(), "Master object should never be deleted");
  TheDb->CommitTransaction();
}
