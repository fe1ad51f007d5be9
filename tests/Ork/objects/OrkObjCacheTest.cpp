// The object cache: the table by address, and what clearing and purging
// leave behind.
#include "OrkHandleRef.h"
#include "OrkObjCache.h"
#include "OrkObjTestModel.h"
#include "OrkStopTest.h"

#include <vector>

// Many references, with block addresses as the file has them, found after the
// table grew; removing some (each leaves a hole in a probe run) keeps every
// other findable, and a removed address can be taken again.
TEST(OrkObjCacheTest, ReferencesAreFoundByAddressThroughGrowthAndRemoval)
{
  OrkDatabase db;
  OrkObjCache cache;
  const int count = 5000;
  std::vector<OrkHandleRef*> refs;
  for (int i = 0; i < count; i++) {
    OrkHandleRef* ref = new OrkHandleRef;
    ref->SetAddress(112 + 100L * i, &db);
    cache.Add(ref);
    refs.push_back(ref);
  }
  EXPECT_EQ(count, cache.Size());
  for (int i = 0; i < count; i += 3) {
    EXPECT_TRUE(cache.Remove(refs[i]));
    EXPECT_FALSE(cache.Remove(refs[i])) << "already gone";
  }
  for (int i = 0; i < count; i++)
    EXPECT_EQ(i % 3 == 0 ? nullptr : refs[i], cache.FindRef(112 + 100L * i)) << i;
  EXPECT_EQ(nullptr, cache.FindRef(12));
  for (int i = 0; i < count; i += 3) {
    cache.Add(refs[i]);
    EXPECT_EQ(refs[i], cache.FindRef(112 + 100L * i));
  }
  EXPECT_EQ(count, cache.Size());
}

TEST(OrkObjCacheTest, AddingAnAddressTwiceIsRefused)
{
  OrkDatabase db;
  OrkObjCache cache;
  OrkHandleRef* first = new OrkHandleRef;
  first->SetAddress(212, &db);
  cache.Add(first);
  OrkHandleRef second;
  second.SetAddress(212, &db);
  cache.Add(&second);
  EXPECT_EQ(first, cache.FindRef(212));
  EXPECT_FALSE(cache.Remove(&second));
}

TEST_F(OrkObjDbTest, ClearCacheDropsObjectsAndKeepsHandles)
{
  Create();
  TheDb->StartTransaction();
  OrkObjTestItemOrkHandle kept = NewItem(1);
  long dropped = NewItem(2).Address();
  TheDb->CommitTransaction();
  TheDb->ClearCache();
  EXPECT_EQ(nullptr, TheDb->FindRef(dropped));
  OrkHandleRef* ref = TheDb->FindRef(kept.Address());
  ASSERT_NE(nullptr, ref);
  EXPECT_FALSE(ref->IsLoaded());
  TheDb->StartTransaction();
  EXPECT_EQ(1, kept->TheValue);
  TheDb->CommitTransaction();
}

TEST(OrkObjCacheDeathTest, ClearingOneReferenceIsNotOffered)
{
  OrkObjCache cache;
  EXPECT_DEATH(cache.Clear(nullptr), "not in use");
}

namespace {
// A database of static storage: it closes when the program ends, after the
// end has been noted, and keeps its loaded objects' memory for the process.
OrkDatabase TheStaticDb;
} // namespace

TEST_F(OrkObjDbTest, StaticDatabaseClosesCleanlyWhenTheProgramEnds)
{
  std::string name = Name();
  EXPECT_EXIT(
      {
        OrkStatus status;
        if (!TheStaticDb.CreateDB(name.c_str(), status))
          exit(2);
        TheStaticDb.StartTransaction();
        for (long i = 0; i < 100; i++) {
          OrkObjTestItemOrkHandle item;
          item.NewObject(TheStaticDb);
          item->TheValue = i;
          if (i == 42)
            TheStaticDb.NameObject("kept", item);
        }
        TheStaticDb.CommitTransaction();
        exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  TheDb = std::make_unique<OrkDatabase>();
  ASSERT_TRUE(TheDb->OpenDB(name.c_str(), TheStatus, Ork_ReadOnly)) << "closed, unlocked, nothing to roll back";
  TheDb->StartTransaction();
  OrkObjTestItemOrkHandle kept;
  ASSERT_TRUE(TheDb->Lookup("kept", kept));
  EXPECT_EQ(42, kept->TheValue);
  TheDb->CommitTransaction();
}

// Unloading inside a transaction writes the changes, empties the cache above
// the limit and keeps every handle: used again, it reaches its object anew.
TEST_F(OrkObjDbTest, UnloadingInsideATransactionKeepsHandlesAndChanges)
{
  Create();
  TheDb->StartTransaction();
  std::vector<OrkObjTestItemOrkHandle> items;
  for (long i = 0; i < 30; i++)
    items.push_back(NewItem(i));
  TheDb->NameObject("fifth", items[5]);
  long address = items[7].Address();
  TheDb->UnloadObjects(1000);
  EXPECT_NE(nullptr, TheDb->FindRef(address)) << "below the limit nothing goes";
  TheDb->UnloadObjects(0);
  EXPECT_EQ(nullptr, TheDb->FindRef(address));
  EXPECT_FALSE(items[7].IsNull());
  EXPECT_EQ(7, items[7]->TheValue);
  items[7]->TheValue = 77;
  items[7].Update();
  TheDb->UnloadObjects(0);
  OrkObjTestItemOrkHandle fifth;
  ASSERT_TRUE(TheDb->Lookup("fifth", fifth));
  EXPECT_TRUE(fifth == items[5]);
  TheDb->CommitTransaction();
  items.clear();
  ASSERT_TRUE(Reopen());
  TheDb->StartTransaction();
  OrkObjTestItemOrkHandle again;
  again.SetAddress(address, TheDb.get());
  EXPECT_EQ(77, again->TheValue);
  TheDb->CommitTransaction();
}

// A walk that reads each object once lets it go: every handle of it turns
// private and loads it anew; an object with changes stays until written.
TEST_F(OrkObjDbTest, UnloadingAHandleFreesAnUnchangedObjectOnly)
{
  Create();
  TheDb->StartTransaction();
  long read = NewItem(1).Address();
  long changed = NewItem(2).Address();
  TheDb->CommitTransaction();
  TheDb->ClearCache();
  TheDb->StartTransaction();
  OrkObjTestItemOrkHandle walked;
  walked.SetAddress(read, TheDb.get());
  OrkObjTestItemOrkHandle other = walked;
  EXPECT_EQ(1, walked->TheValue);
  walked.Unload();
  EXPECT_EQ(nullptr, TheDb->FindRef(read));
  EXPECT_EQ(1, other->TheValue) << "the other handle loads it anew";
  OrkObjTestItemOrkHandle updated;
  updated.SetAddress(changed, TheDb.get());
  updated->TheValue = 22;
  updated.Update();
  updated.Unload();
  ASSERT_NE(nullptr, TheDb->FindRef(changed));
  EXPECT_TRUE(TheDb->FindRef(changed)->IsLoaded());
  TheDb->CommitTransaction();
  ASSERT_TRUE(Reopen());
  TheDb->StartTransaction();
  OrkObjTestItemOrkHandle again;
  again.SetAddress(changed, TheDb.get());
  EXPECT_EQ(22, again->TheValue);
  TheDb->CommitTransaction();
}
