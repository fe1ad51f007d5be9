// The object cache: buckets, sub-caches, the index by address, and what
// clearing and purging leave behind.
#include "OrkHandleRef.h"
#include "OrkObjCache.h"
#include "OrkObjTestModel.h"
#include "OrkStopTest.h"

#include <vector>

namespace {

// Addresses that all fall into one bucket of the top cache.
std::vector<long> SameBucketAddresses(const OrkObjCache& aCache, int aCount)
{
  // Steps of 100 leave the address modulo 20 unchanged and raise its remainder by 7 by two, so
  // every seventh candidate hits the bucket of 112: 112, 812, 1512 and so on.
  std::vector<long> addresses;
  int bucket = aCache.BucketIndex(112);
  for (long address = 112; static_cast<int>(addresses.size()) < aCount; address += 100) {
    if (aCache.BucketIndex(address) == bucket)
      addresses.push_back(address);
  }
  return addresses;
}

} // namespace

TEST(OrkObjCacheTest, BucketIndexFollowsTheNumberHash)
{
  OrkDatabase db;
  OrkObjCache top(&db), deeper(&db, 1);
  EXPECT_EQ(0, top.Level());
  // 112 is divisible by 7, so the top level gives 112 % 20 = 12, and level 1 shifts it to 13.
  EXPECT_EQ((112 + 0 + 112 % 7) % 20, top.BucketIndex(112));
  EXPECT_EQ((112 + 1 + 112 % 7) % 20, deeper.BucketIndex(112));
  EXPECT_EQ(3 + 3, top.BucketIndex(3));
}

TEST(OrkObjCacheTest, FullBucketPassesReferencesToItsSubCache)
{
  OrkDatabase db;
  OrkObjCache cache(&db);
  // A bucket takes 15 references before passing on, so 40 of them reach three levels: 15, 15 and
  // 10.
  std::vector<long> addresses = SameBucketAddresses(cache, 40);
  std::vector<OrkHandleRef*> refs;
  for (long address : addresses) {
    OrkHandleRef* ref = new OrkHandleRef;
    ref->SetAddress(address, &db);
    cache.Add(ref);
    refs.push_back(ref);
  }
  for (size_t i = 0; i < addresses.size(); i++)
    EXPECT_EQ(refs[i], cache.FindRef(addresses[i]));
  // The 16th went to level 1, the 31st to level 2: both leave again.
  EXPECT_TRUE(cache.Remove(refs[15]));
  EXPECT_TRUE(cache.Remove(refs[30]));
  // A second removal finds nothing and reports it.
  EXPECT_FALSE(cache.Remove(refs[30]));
  EXPECT_EQ(nullptr, cache.FindRef(addresses[15]));
  // The next reference lies on the same deeper level and must stay reachable after its neighbour
  // has left.
  EXPECT_EQ(refs[16], cache.FindRef(addresses[16]));
  delete refs[15];
  delete refs[30];
  // A freed slot is taken again before a deeper level.
  OrkHandleRef* again = new OrkHandleRef;
  again->SetAddress(addresses[15], &db);
  cache.Add(again);
  EXPECT_EQ(again, cache.FindRef(addresses[15]));
}

TEST(OrkObjCacheTest, AddingAnAddressTwiceIsRefused)
{
  OrkDatabase db;
  OrkObjCache cache(&db);
  OrkHandleRef* first = new OrkHandleRef;
  first->SetAddress(212, &db);
  cache.Add(first);
  OrkHandleRef second;
  second.SetAddress(212, &db);
  // The second reference has the same address but is another object: the lookup must keep giving
  // the first, and removing the second must fail although its address is present.
  cache.Add(&second);
  EXPECT_EQ(first, cache.FindRef(212));
  EXPECT_FALSE(cache.Remove(&second));
}

TEST_F(OrkObjDbTest, ClearCacheDropsObjectsAndKeepsHandles)
{
  Create();
  TheDb->StartTransaction();
  OrkObjTestItemOrkHandle kept = NewItem(1);
  // The handle is a temporary that ends with this statement; only the address is kept, so nothing
  // holds the second item when the cache is cleared.
  long dropped = NewItem(2).Address();
  TheDb->CommitTransaction();
  TheDb->ClearCache();
  EXPECT_EQ(nullptr, TheDb->FindRef(dropped));
  OrkHandleRef* ref = TheDb->FindRef(kept.Address());
  ASSERT_NE(nullptr, ref);
  // The reference survives for the handle, but its object is gone from memory; the access through
  // kept below has to load it again, inside a transaction.
  EXPECT_FALSE(ref->IsLoaded());
  TheDb->StartTransaction();
  EXPECT_EQ(1, kept->TheValue);
  TheDb->CommitTransaction();
}

TEST(OrkObjCacheDeathTest, ClearingOneReferenceIsNotOffered)
{
  OrkDatabase db;
  OrkObjCache cache(&db);
  EXPECT_DEATH(cache.Clear(nullptr), "not in use");
}
