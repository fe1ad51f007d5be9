// Handles: sharing of loaded objects, private references, deletion, type
// checks and the fatal stops of misuse.
#include "OrkHandleKeySet.h"
#include "OrkHandleRef.h"
#include "OrkObjTestModel.h"
#include "OrkStopTest.h"

namespace {

class OrkHandleTest : public OrkObjDbTest
{
protected:
  // Two committed items; their addresses.
  void MakeTwo()
  {
    Create();
    TheDb->StartTransaction();
    TheFirst = NewItem(1).Address();
    TheSecond = NewItem(2).Address();
    TheDb->CommitTransaction();
    // Tests start with no shared reference for either address, as their FindRef() checks expect. A
    // failed assertion here returns from MakeTwo() only, and the calling test would run on.
    ASSERT_TRUE(Reopen());
  }

  long TheFirst = 0;
  long TheSecond = 0;
};

} // namespace

TEST_F(OrkHandleTest, TwoHandlesOnOneAddressShareOneObject)
{
  MakeTwo();
  OrkObjTestItemOrkHandle a, b;
  TheDb->StartTransaction();
  a.SetAddress(TheFirst, TheDb.get());
  b.SetAddress(TheFirst, TheDb.get());
  // Both handles reach one loaded instance, so a change made through a shows through b without a
  // save.
  EXPECT_EQ(&*a, &*b);
  a->TheValue = 11;
  EXPECT_EQ(11, b->TheValue);
  EXPECT_TRUE(a == b);
  OrkObjTestItemOrkHandle c;
  c.SetAddress(TheSecond, TheDb.get());
  EXPECT_FALSE(a == c);
  EXPECT_TRUE(a != c);
  TheDb->CommitTransaction();
}

TEST_F(OrkHandleTest, HandleSetOutsideATransactionIsSharedOnceUsed)
{
  MakeTwo();
  OrkObjTestItemOrkHandle outside;
  outside.SetAddress(TheFirst, TheDb.get());
  // Setting an address only stores it in the handle. The shared reference that FindRef() looks up
  // comes into being when the handle is used inside a transaction.
  EXPECT_EQ(nullptr, TheDb->FindRef(TheFirst));
  EXPECT_FALSE(outside.IsNull());
  EXPECT_EQ(TheFirst, outside.Address());
  // A commit that deleted nothing makes no reference.
  TheDb->StartTransaction();
  TheDb->CommitTransaction();
  EXPECT_EQ(nullptr, TheDb->FindRef(TheFirst));
  TheDb->StartTransaction();
  OrkObjTestItemOrkHandle inside;
  inside.SetAddress(TheFirst, TheDb.get());
  EXPECT_EQ(&*outside, &*inside);
  OrkHandleRef* shared = TheDb->FindRef(TheFirst);
  ASSERT_NE(nullptr, shared);
  EXPECT_TRUE(shared->HasHandles());
  TheDb->CommitTransaction();
}

TEST_F(OrkHandleTest, ACopyIsReadOnlyOfARecordOfItsClassThatTheCacheDoesNotKnow)
{
  MakeTwo();
  TheDb->StartTransaction();
  OrkObjTestItemOrkHandle first;
  first.SetAddress(TheFirst, TheDb.get());
  OrkObjTestItem copy;
  // ReadCopy() fills the caller's own object from the record and makes no shared reference, even
  // inside a transaction.
  ASSERT_TRUE(first.ReadCopy(copy));
  EXPECT_EQ(1, copy.TheValue);
  EXPECT_EQ(TheFirst, copy.Address());
  EXPECT_FALSE(copy.IsUpdated());
  EXPECT_EQ(nullptr, TheDb->FindRef(TheFirst)) << "the copy stays out of the cache";
  OrkObjTestItemOrkHandle next;
  next.SetAddress(TheSecond, TheDb.get());
  ASSERT_TRUE(next.ReadCopy(copy)) << "a walk reads the next record into the same copy";
  EXPECT_EQ(2, copy.TheValue);
  EXPECT_EQ(TheSecond, copy.Address());
  OrkObjTestOther other;
  // Has to come before the object is cached, since from then on ReadCopy() refuses for that reason
  // too and the class check would go untested.
  EXPECT_FALSE(first.ReadCopy(other)) << "a record of another class";
  // Dereferencing loads the object into the cache. Its value is now 11 while the record still says
  // 1, so a copy read from the record would be out of date.
  first->TheValue = 11;
  OrkObjTestItem stale;
  EXPECT_FALSE(first.ReadCopy(stale)) << "the cached object differs from its record";
  OrkObjTestItemOrkHandle second;
  second.SetAddress(TheFirst, TheDb.get());
  EXPECT_FALSE(second.ReadCopy(stale)) << "so does the one a private handle reaches";
  EXPECT_EQ(0, stale.TheValue);
  OrkObjTestItemOrkHandle none;
  EXPECT_FALSE(none.ReadCopy(stale));
  TheDb->CommitTransaction();
}

TEST_F(OrkHandleTest, PrivateHandleOfAnObjectDeletedElsewhereBecomesNullAtTheCommit)
{
  MakeTwo();
  OrkObjTestItemOrkHandle kept, other, doomed;
  kept.SetAddress(TheFirst, TheDb.get());
  other.SetAddress(TheSecond, TheDb.get());
  TheDb->StartTransaction();
  doomed.SetAddress(TheFirst, TheDb.get());
  doomed.DeleteObject();
  // The deletion shows through the private handle even before the commit; after it the address is
  // 0 as well.
  EXPECT_TRUE(kept.IsNull());
  TheDb->CommitTransaction();
  EXPECT_EQ(nullptr, TheDb->FindRef(TheFirst));
  EXPECT_TRUE(kept.IsNull());
  EXPECT_EQ(0, kept.Address());
  EXPECT_FALSE(other.IsNull());
  TheDb->StartTransaction();
  EXPECT_EQ(2, other->TheValue);
  TheDb->CommitTransaction();
}

TEST_F(OrkHandleTest, CopiesOfAPrivateHandleStayPrivateAndEqual)
{
  MakeTwo();
  OrkHandle first;
  first.SetAddress(TheFirst, TheDb.get());
  OrkHandle copy(first);
  OrkHandle assigned;
  assigned = copy;
  EXPECT_TRUE(first == assigned);
  // Copying and assigning pass on the address without making a shared reference.
  EXPECT_EQ(nullptr, TheDb->FindRef(TheFirst));
  TheDb->StartTransaction();
  EXPECT_EQ(first.Object(), assigned.Object());
  TheDb->CommitTransaction();
}

TEST_F(OrkHandleTest, DeletingNullsEveryHandleOfTheObject)
{
  MakeTwo();
  OrkObjTestItemOrkHandle a, b, c;
  a.SetAddress(TheFirst, TheDb.get());
  b = a;
  c.SetAddress(TheFirst, TheDb.get());
  TheDb->StartTransaction();
  // The counter is static, so the test compares against its value just before the deletion.
  int destructed = OrkObjTestItem::TheDestructCount;
  // c is still private: it reaches the same object and deletes it.
  c.DeleteObject();
  // The destructor runs at once, not at the commit.
  EXPECT_EQ(destructed + 1, OrkObjTestItem::TheDestructCount);
  EXPECT_TRUE(a.IsNull());
  EXPECT_TRUE(b.IsNull());
  EXPECT_TRUE(c.IsNull());
  // Null handles compare equal, whatever address they had before.
  EXPECT_TRUE(a == c);
  OrkHandle late;
  late.SetAddress(TheFirst, TheDb.get());
  // Within the same transaction the deleted address already gives a null handle.
  EXPECT_TRUE(late.IsNull());
  TheDb->CommitTransaction();
  EXPECT_EQ(nullptr, TheDb->FindRef(TheFirst));
}

// A key set holds an object once, however its handles reach it (private,
// shared, copied), and every null or deleted handle as one more key.
TEST_F(OrkHandleTest, AKeySetHoldsEachObjectOnceAndNullHandlesAsOne)
{
  MakeTwo();
  OrkHandle privateFirst, second, doomed, null;
  privateFirst.SetAddress(TheFirst, TheDb.get());
  second.SetAddress(TheSecond, TheDb.get());
  TheDb->StartTransaction();
  OrkHandle sharedFirst(privateFirst);
  sharedFirst.Restore();
  OrkHandleOrkTmpArray list;
  list.Append(sharedFirst);
  OrkHandleKeySet set(list);
  EXPECT_TRUE(set.Contains(privateFirst));
  EXPECT_FALSE(set.Contains(second));
  EXPECT_FALSE(set.Insert(privateFirst)) << "held already";
  EXPECT_TRUE(set.Insert(second));
  EXPECT_FALSE(set.Contains(null));
  // Null becomes a key here, which is what lets the deleted handle below count as held.
  EXPECT_TRUE(set.Insert(null));
  doomed.SetAddress(TheSecond, TheDb.get());
  doomed.DeleteObject();
  EXPECT_TRUE(set.Contains(doomed)) << "a deleted handle is a null one";
  TheDb->CommitTransaction();
}

TEST_F(OrkHandleTest, NewObjectUsesTheHandlesClassAndWritesAtOnce)
{
  Create();
  TheDb->StartTransaction();
  OrkObjTestItemOrkHandle item;
  EXPECT_TRUE(item.IsTypeDefined());
  EXPECT_FALSE(item.IsTypeDefined("NoSuchClass"));
  item.NewObject(*TheDb);
  EXPECT_GT(item.Address(), 0);
  EXPECT_STREQ("OrkObjTestItem", item->ClassName());
  OrkHandle plain;
  // A handle can take the place of the database argument: the new object goes into the database
  // that item belongs to.
  plain.NewObject("OrkObjTestOther", item);
  EXPECT_TRUE(plain->IsOfType("OrkStorable"));
  EXPECT_TRUE(plain->IsOfType("OrkPersistent"));
  EXPECT_FALSE(plain->IsOfType("OrkObjTestItem"));
  EXPECT_EQ(TheDb.get(), plain.Database());
  TheDb->CommitTransaction();
}

TEST_F(OrkHandleTest, TypedAssignmentAcceptsBaseClasses)
{
  Create();
  TheDb->StartTransaction();
  OrkMasterObjectOrkHandle master = Master();
  OrkStorableOrkHandle storable;
  storable = master;
  OrkNameableOrkHandle nameable(master);
  EXPECT_TRUE(storable == nameable);
  // ClassName() on a handle gives the class the handle is declared for, not that of its object,
  // which is a master object here. An untyped handle answers OrkStorable.
  EXPECT_STREQ("OrkNameable", nameable.ClassName());
  EXPECT_STREQ("OrkStorable", OrkHandle().ClassName());
  TheDb->CommitTransaction();
}

TEST_F(OrkHandleTest, SaveWritesOnlyChangedLoadedObjects)
{
  MakeTwo();
  OrkObjTestItemOrkHandle item;
  item.SetAddress(TheFirst, TheDb.get());
  // Nothing is loaded yet, so there is nothing to write, inside a transaction or out.
  EXPECT_FALSE(item.Save());
  TheDb->StartTransaction();
  EXPECT_FALSE(item.Save());
  item->TheValue = 5;
  item.Update();
  // Save() writes the object marked by Update() and clears the mark.
  EXPECT_TRUE(item.Save());
  EXPECT_FALSE(item->IsUpdated());
  TheDb->CommitTransaction();
}

using OrkHandleDeathTest = OrkHandleTest;

// The suite name ends in DeathTest, so googletest runs these tests before the other suites.
TEST_F(OrkHandleDeathTest, NullHandleStopsWithOrWithoutTransaction)
{
  Create();
  OrkObjTestItemOrkHandle item;
  // The null check comes before the transaction check, so the message is the same without a
  // transaction. EXPECT_DEATH runs its statement in a child process, which leaves the transaction
  // of this process open for the commit.
  EXPECT_DEATH(item.Object(), "Call to null OrkHandle\\.");
  TheDb->StartTransaction();
  EXPECT_DEATH(item.Object(), "Call to null OrkHandle\\.");
  EXPECT_DEATH(item->TheValue = 1, "Call to null handle\\.");
  TheDb->CommitTransaction();
}

TEST_F(OrkHandleDeathTest, AccessOutsideATransactionStops)
{
  MakeTwo();
  OrkObjTestItemOrkHandle item;
  item.SetAddress(TheFirst, TheDb.get());
  // Object() and the arrow operator each report this in their own words, so the two patterns
  // differ.
  EXPECT_DEATH(item.Object(), "Database access outside transaction\\.");
  EXPECT_DEATH(item->TheValue = 1, "DB access outside transaction\\.");
}

TEST_F(OrkHandleDeathTest, WrongClassStopsAtAssignmentOrAtLoad)
{
  MakeTwo();
  OrkHandle plain;
  plain.SetAddress(TheFirst, TheDb.get());
  OrkObjTestOtherOrkHandle other;
  TheDb->StartTransaction();
  // Not loaded yet: the check happens when the object is loaded.
  other = plain;
  EXPECT_STOP(other.Object(), "Loaded OrkHandle\\(OrkObjTestOther\\) from DB with object of type 'OrkObjTestItem'");
  // Loading through plain makes the object's class known, so the next assignment stops by itself
  // instead of leaving the check to a later load.
  plain.Object();
  EXPECT_STOP(other = plain, "This implies erroneous casting");
  TheDb->CommitTransaction();
}

TEST_F(OrkHandleDeathTest, UnknownClassStops)
{
  Create();
  TheDb->StartTransaction();
  OrkHandle plain;
  // Creating an object of an undefined class stops the program, whereas IsTypeDefined() only
  // answers false.
  EXPECT_STOP(plain.NewObject("NoSuchClass", *TheDb), "OrkObjProvider; Object of type 'NoSuchClass' not defined");
  TheDb->CommitTransaction();
}

TEST_F(OrkHandleDeathTest, ThisOnAnUnstoredObjectStops)
{
  OrkObjTestItem loose;
  OrkHandle handle;
  // This() needs an object that has a place in the database; loose lives on the stack and was
  // never stored.
  EXPECT_DEATH(loose.This(handle), "Cannot call This\\( OrkHandle&\\) on object not stored in db");
}
