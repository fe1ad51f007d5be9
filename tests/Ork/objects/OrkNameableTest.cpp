// Object names through the database: global and scoped names, overflow
// tables, and the rules that keep a name held once by one object.
#include "OrkObjTestModel.h"
#include "OrkUtil.h"

#include <string>
#include <vector>

namespace {

// Names that all hash into the same slot of a level-0 table.
std::vector<std::string> SameSlotNames(int aCount)
{
  std::vector<std::string> names;
  // name0 sets the slot, so it is always the first name returned. The loop counts upward until
  // enough names hash to that slot, which gives distinct names in the same order on each run.
  int slot = OrkHashString("name0", 20, 0);
  for (int i = 0; static_cast<int>(names.size()) < aCount; i++) {
    std::string name = "name" + std::to_string(i);
    if (OrkHashString(name.c_str(), 20, 0) == slot)
      names.push_back(name);
  }
  return names;
}

class OrkNameableTest : public OrkObjTxTest
{
protected:
  // Counts the database's own tables and name entries together with the items and the master
  // object, so tests can see these helpers come and go.
  long Objects() { return Master()->NumberOfObjects(); }
};

} // namespace

TEST_F(OrkNameableTest, NamesAreFoundGloballyAndInScopeAfterAReopen)
{
  // Addresses are kept because they outlast Cycle(); the handles are fetched again through At().
  long scope = NewItem(0).Address();
  long a = NewItem(1).Address();
  long b = NewItem(2).Address();
  OrkObjTestItemOrkHandle scopeItem = At(scope), aItem = At(a), bItem = At(b);
  EXPECT_TRUE(TheDb->NameObject("alpha", aItem));
  EXPECT_TRUE(TheDb->NameObject(scopeItem, "beta", bItem));
  // Called without a scope, this makes a global name. The same text in two scopes counts as two
  // names, hence the 2 at the end.
  EXPECT_TRUE(bItem.NameObj("beta"));
  Cycle();
  OrkObjTestItemOrkHandle found;
  ASSERT_TRUE(TheDb->Lookup("alpha", found));
  EXPECT_EQ(1, found->TheValue);
  ASSERT_TRUE(found.Lookup(TheDb.get(), "beta"));
  EXPECT_EQ(2, found->TheValue);
  OrkObjTestItemOrkHandle scopeAgain = At(scope);
  ASSERT_TRUE(found.Lookup(scopeAgain, "beta"));
  EXPECT_EQ(b, found.Address());
  // A lookup in a scope does not fall back to the global names.
  EXPECT_FALSE(TheDb->Lookup(scopeAgain, "alpha", found));
  OrkDString name;
  OrkObjTestItemOrkHandle bAgain = At(b);
  ASSERT_TRUE(bAgain.GetName(scopeAgain, name));
  EXPECT_STREQ("beta", name);
  EXPECT_EQ(2, bAgain->NumberOfNames());
}

// An object read back keeps its names as the record's bytes until asked;
// a save for another field writes them back whole.
TEST_F(OrkNameableTest, NamesOfAnObjectSavedForAnotherFieldStay)
{
  long scope = NewItem(0).Address(), item = NewItem(1).Address();
  OrkObjTestItemOrkHandle scopeItem = At(scope), named = At(item);
  ASSERT_TRUE(TheDb->NameObject("global", named));
  ASSERT_TRUE(TheDb->NameObject(scopeItem, "local", named));
  Cycle();
  named = At(item);
  named->TheValue = 9;
  named->Update();
  Cycle();
  named = At(item);
  scopeItem = At(scope);
  EXPECT_EQ(9, named->TheValue);
  EXPECT_EQ(2, named->NumberOfNames());
  OrkDString name;
  ASSERT_TRUE(named.GetName(scopeItem, name));
  EXPECT_STREQ("local", name);
  // Deleting the object must also remove its names on the other side, in the global table and in
  // the scope.
  named.DeleteObject();
  OrkHandle found;
  EXPECT_FALSE(TheDb->Lookup(scopeItem, "local", found));
  EXPECT_FALSE(TheDb->Lookup("global", found));
}

TEST_F(OrkNameableTest, ThirteenNamesOfOneSlotOverflowAndAreAllFound)
{
  // One entry holds 12 names, so 13 in the same slot are the fewest that force an overflow table.
  std::vector<std::string> names = SameSlotNames(13);
  std::vector<long> items;
  for (const std::string& name : names) {
    OrkObjTestItemOrkHandle item = NewItem(static_cast<long>(items.size()));
    ASSERT_TRUE(TheDb->NameObject(name.c_str(), item));
    items.push_back(item.Address());
  }
  // Master, its table, the entry, the overflow table and its entry.
  EXPECT_EQ(1 + 13 + 4, Objects());
  Cycle();
  for (size_t i = 0; i < names.size(); i++) {
    OrkHandle found;
    ASSERT_TRUE(TheDb->Lookup(names[i].c_str(), found)) << names[i];
    EXPECT_EQ(items[i], found.Address());
  }
  OrkObjTestItemOrkHandle last = At(items[12]);
  // The name at index 12 went in last and is the only one in the overflow table. Removing it takes
  // that table and its entry along, from 18 objects down to 16.
  EXPECT_TRUE(TheDb->UnnameObject(names[12].c_str(), last));
  EXPECT_EQ(1 + 13 + 2, Objects());
  for (int i = 0; i < 12; i++) {
    OrkObjTestItemOrkHandle item = At(items[i]);
    EXPECT_TRUE(TheDb->UnnameObject(names[i].c_str(), item));
  }
  // The emptied entry is gone too, but the top table stays: master, 13 items and one table make
  // 15.
  EXPECT_EQ(1 + 13 + 1, Objects());
  OrkHandle found;
  EXPECT_FALSE(TheDb->Lookup(names[0].c_str(), found));
}

// A walk over all objects loads the name entries without reading their
// names; changing names afterwards must start from what the entries hold.
TEST_F(OrkNameableTest, EntriesLoadedByAWalkKeepTheirNamesThroughChanges)
{
  // The fourteenth name stays unused until a place in the entry has become free.
  std::vector<std::string> names = SameSlotNames(14);
  std::vector<long> items;
  for (int i = 0; i < 13; i++) {
    OrkObjTestItemOrkHandle item = NewItem(i);
    ASSERT_TRUE(TheDb->NameObject(names[i].c_str(), item));
    items.push_back(item.Address());
  }
  Cycle();
  OrkHandle object;
  // The walk ends when the handle turns null. It passes over the name entries as well as the
  // items, which loads them.
  for (Master()->FirstObject(object); !object.IsNull(); Master()->NextObject(object))
    EXPECT_NE(nullptr, object->ClassName());
  OrkObjTestItemOrkHandle first = At(items[0]);
  // The first entry does not hold this name, so refusing it needs the search to go on into the
  // overflow table.
  EXPECT_FALSE(TheDb->NameObject(names[12].c_str(), first)) << "the overflow entry still holds the name";
  EXPECT_TRUE(TheDb->UnnameObject(names[0].c_str(), first));
  // The freed place takes the new name. Writing the entry must keep the 11 names already in it; a
  // lost one would show in the loop below.
  EXPECT_TRUE(TheDb->NameObject(names[13].c_str(), first));
  Cycle();
  for (int i = 1; i < 13; i++) {
    OrkHandle found;
    ASSERT_TRUE(TheDb->Lookup(names[i].c_str(), found)) << names[i];
    EXPECT_EQ(items[i], found.Address());
  }
  OrkHandle found;
  EXPECT_FALSE(TheDb->Lookup(names[0].c_str(), found));
  ASSERT_TRUE(TheDb->Lookup(names[13].c_str(), found));
  EXPECT_EQ(items[0], found.Address());
}

TEST_F(OrkNameableTest, ANameIsNeverTakenTwiceOnItsLookupPath)
{
  std::vector<std::string> names = SameSlotNames(13);
  std::vector<long> items;
  for (const std::string& name : names) {
    OrkObjTestItemOrkHandle item = NewItem(0);
    ASSERT_TRUE(TheDb->NameObject(name.c_str(), item));
    items.push_back(item.Address());
  }
  OrkObjTestItemOrkHandle other = NewItem(99);
  EXPECT_FALSE(TheDb->NameObject(names[3].c_str(), other));
  // Free a slot of the entry: the 13th name still lives in the overflow table.
  OrkObjTestItemOrkHandle first = At(items[0]);
  ASSERT_TRUE(TheDb->UnnameObject(names[0].c_str(), first));
  EXPECT_FALSE(TheDb->NameObject(names[12].c_str(), other));
  // A refusal leaves no name behind on the object.
  EXPECT_EQ(0, other->NumberOfNames());
  OrkHandle found;
  ASSERT_TRUE(TheDb->Lookup(names[12].c_str(), found));
  EXPECT_EQ(items[12], found.Address());
  // Once given up, a name can be taken by another object.
  EXPECT_TRUE(TheDb->NameObject(names[0].c_str(), other));
}

TEST_F(OrkNameableTest, ATakenNameIsRefusedByTheEntryAndEveryTableAbove)
{
  OrkObjTestItemOrkHandle item = NewItem(1);
  ASSERT_TRUE(TheDb->NameObject("twice", item));
  testing::internal::CaptureStdout();
  EXPECT_FALSE(TheDb->NameObject("twice", item));
  // One refusal prints two lines in this order. The comparison is exact, so a change of wording or
  // order shows here.
  EXPECT_EQ("***ERROR: Cannot name object: 'twice' is in use...\n***ERROR: Cannot name object 'twice'\n",
            testing::internal::GetCapturedStdout());
  EXPECT_EQ(1, item->NumberOfNames()) << "a refused name leaves the object untouched";
  // A second name of the same object in the same scope is a pair of its own.
  ASSERT_TRUE(TheDb->NameObject("other", item));
  EXPECT_EQ(2, item->NumberOfNames());
  OrkHandle first, second;
  ASSERT_TRUE(TheDb->Lookup("twice", first));
  ASSERT_TRUE(TheDb->Lookup("other", second));
  EXPECT_TRUE(first == second);
}

TEST_F(OrkNameableTest, OnlyTheHolderGivesUpAName)
{
  OrkObjTestItemOrkHandle holder = NewItem(1), other = NewItem(2);
  ASSERT_TRUE(TheDb->NameObject("x", holder));
  // The name exists but belongs to holder, so the call fails and changes neither side.
  EXPECT_FALSE(TheDb->UnnameObject("x", other));
  OrkHandle found;
  ASSERT_TRUE(TheDb->Lookup("x", found));
  EXPECT_TRUE(found == holder);
  EXPECT_EQ(1, holder->NumberOfNames());
  EXPECT_FALSE(TheDb->UnnameObject("nothing", holder));
  EXPECT_TRUE(TheDb->UnnameObject("x", holder));
  EXPECT_EQ(0, holder->NumberOfNames());
}

TEST_F(OrkNameableTest, EmptyNamesAreRefused)
{
  OrkObjTestItemOrkHandle item = NewItem(1);
  // One accepted name comes first, so the final count of 1 shows that the refusals changed
  // nothing.
  ASSERT_TRUE(TheDb->NameObject("some", item));
  EXPECT_FALSE(TheDb->NameObject("", item));
  OrkHandle found;
  EXPECT_FALSE(TheDb->Lookup("", found));
  EXPECT_TRUE(found.IsNull());
  EXPECT_EQ(1, item->NumberOfNames());
}

TEST_F(OrkNameableTest, DeletingANamedObjectOrAScopeCleansTheOtherSide)
{
  OrkObjTestItemOrkHandle scope = NewItem(0), named = NewItem(1), kept = NewItem(2);
  long scopeAddress = scope.Address(), keptAddress = kept.Address();
  ASSERT_TRUE(TheDb->NameObject("global", named));
  ASSERT_TRUE(TheDb->NameObject(scope, "inner", named));
  ASSERT_TRUE(TheDb->NameObject(scope, "kept", kept));
  EXPECT_EQ(2, named->NumberOfNames());
  // Taken after all the naming, so tables and entries are already included and only the deletion
  // changes the count.
  long before = Objects();
  named.DeleteObject();
  OrkHandle found;
  EXPECT_FALSE(TheDb->Lookup("global", found));
  EXPECT_FALSE(TheDb->Lookup(scope, "inner", found));
  // The object and the global table's only entry went; so did the scope's
  // entry of "inner" unless "kept" shares it.
  bool shared = OrkHashString("inner", 20, 0) == OrkHashString("kept", 20, 0);
  // The tables themselves stay. With separate slots the object and two entries go, 3 in all; with
  // a shared slot the scope's entry still holds "kept" and only 2 go.
  EXPECT_EQ(before - (shared ? 2 : 3), Objects());
  Cycle();
  OrkObjTestItemOrkHandle keptAgain = At(keptAddress);
  EXPECT_EQ(1, keptAgain->NumberOfNames());
  OrkObjTestItemOrkHandle scopeAgain = At(scopeAddress);
  // keptAgain was fetched before the scope goes and still sees its count drop from 1 to 0, because
  // deleting a scope also takes back the names given in it.
  scopeAgain.DeleteObject();
  EXPECT_EQ(0, keptAgain->NumberOfNames());
}
