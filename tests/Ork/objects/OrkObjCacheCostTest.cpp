// What a commit and a purge cost with many objects cached: they look only at
// the references that changed or were deleted, and the commit still writes
// in the order of their addresses.
#include "OrkObjCache.h"
#include "OrkObjTestModel.h"
#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

#include <algorithm>
#include <vector>

// A stored object that records the order in which commits write it.
class OrkObjOrderItem : public OrkStorable
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override
  {
    aDevice.BeginClass("OrkObjOrderItem");
    OrkStorable::Attributes(aDevice);
    if (aDevice.IsSave() && Address() > 0)
      TheWrites.push_back(Address());
    aDevice.Attribute("TheValue", TheValue);
    aDevice.EndClass();
  }

  long TheValue = 0;
  static std::vector<long> TheWrites;
};

ORK_DECLARE_HANDLE(OrkObjOrderItem, OrkStorableOrkHandle);
ORK_STORED_CLASS(OrkObjOrderItem, OrkStorable);

std::vector<long> OrkObjOrderItem::TheWrites;

namespace {

// Enough objects that every bucket of the cache runs several levels deep.
const int TheCount = 1500;

class OrkObjCacheCostTest : public OrkObjDbTest
{
protected:
  void SetUp() override
  {
    OrkObjDbTest::SetUp();
    Create();
    TheDb->StartTransaction();
    for (int i = 0; i < TheCount; i++) {
      OrkObjOrderItemOrkHandle item;
      item.NewObject(*TheDb);
      TheItems.push_back(item.Address());
    }
    TheDb->CommitTransaction();
    OrkObjOrderItem::TheWrites.clear();
  }

  OrkObjOrderItemOrkHandle At(long aAddress)
  {
    OrkObjOrderItemOrkHandle item;
    item.SetAddress(aAddress, TheDb.get());
    return item;
  }

  std::vector<long> TheItems;
};

} // namespace

TEST_F(OrkObjCacheCostTest, CommitWritesOnlyTheChangedObjectsInAddressOrder)
{
  // Changed in an order of their own: every seventh, from the last.
  std::vector<long> changed;
  for (int i = TheCount - 1; i >= 0; i -= 7)
    changed.push_back(TheItems[i]);
  long visits = OrkObjCache::Visits();
  TheDb->StartTransaction();
  for (long address : changed) {
    OrkObjOrderItemOrkHandle item = At(address);
    item->TheValue = address;
    item.Update();
  }
  TheDb->CommitTransaction();
  EXPECT_EQ(static_cast<long>(changed.size()), OrkObjCache::Visits() - visits);

  // In the order of the records in the file, so that the blocks the records
  // grow by follow each other in that order too.
  std::sort(changed.begin(), changed.end());
  EXPECT_EQ(changed, OrkObjOrderItem::TheWrites);

  ASSERT_TRUE(Reopen());
  TheDb->StartTransaction();
  for (long address : changed)
    EXPECT_EQ(address, At(address)->TheValue);
  TheDb->CommitTransaction();
}

TEST_F(OrkObjCacheCostTest, CommitWithoutChangesLooksAtNoObject)
{
  long visits = OrkObjCache::Visits();
  TheDb->StartTransaction();
  EXPECT_EQ(0, At(TheItems[TheCount / 2])->TheValue);
  TheDb->CommitTransaction();
  EXPECT_EQ(0, OrkObjCache::Visits() - visits);
  EXPECT_TRUE(OrkObjOrderItem::TheWrites.empty());
}

TEST_F(OrkObjCacheCostTest, PurgeLooksOnlyAtTheDeletedReferences)
{
  long doomed = TheItems[TheCount / 3];
  TheDb->StartTransaction();
  At(doomed).DeleteObject();
  long visits = OrkObjCache::Visits();
  TheDb->CommitTransaction();
  // The deleted reference, and the neighbours in the master chain that its
  // removal changed.
  EXPECT_LE(OrkObjCache::Visits() - visits, 4);
  EXPECT_EQ(nullptr, TheDb->FindRef(doomed));
  EXPECT_NE(nullptr, TheDb->FindRef(TheItems[TheCount / 3 + 1]));
}

// A new object is written once, at the commit, with what it got in the
// transaction; one created and deleted in the same transaction never is.
TEST_F(OrkObjCacheCostTest, NewObjectsAreWrittenOnceAtTheCommit)
{
  TheDb->StartTransaction();
  std::vector<long> created;
  for (int i = 0; i < 10; i++) {
    OrkObjOrderItemOrkHandle item;
    item.NewObject(*TheDb);
    item->TheValue = 100 + i;
    item.Update();
    created.push_back(item.Address());
  }
  OrkObjOrderItemOrkHandle dropped;
  dropped.NewObject(*TheDb);
  long droppedAddress = dropped.Address();
  dropped.DeleteObject();
  EXPECT_TRUE(OrkObjOrderItem::TheWrites.empty()) << "nothing written before the commit";
  TheDb->CommitTransaction();
  // Besides them only the old end of the master chain, which now links on.
  const std::vector<long>& written = OrkObjOrderItem::TheWrites;
  for (long address : created)
    EXPECT_EQ(1, std::count(written.begin(), written.end(), address)) << address;
  EXPECT_EQ(created.size() + 1, written.size());
  EXPECT_EQ(0, std::count(written.begin(), written.end(), droppedAddress));

  ASSERT_TRUE(Reopen());
  TheDb->StartTransaction();
  for (int i = 0; i < 10; i++)
    EXPECT_EQ(100 + i, At(created[i])->TheValue);
  TheDb->CommitTransaction();
}
