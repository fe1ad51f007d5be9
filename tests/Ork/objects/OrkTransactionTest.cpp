// The one transaction object: what it commits is durable, and what it
// abandons never reaches the file. With the files failing at each write
// and each sync in turn, no commit that did not reach the disk is reported
// as done, the storage writes nothing after the failure, and the next open
// (read-only first, then writable) shows exactly the old state or exactly
// the new one, the new one whenever the commit was reported done; the
// session that met the failure reads the same state as that open.
#include "OrkFaultyFiles.h"
#include "OrkObjTestModel.h"
#include "OrkTransaction.h"
#include "ZemtraSweep.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {
class OrkTransactionTest : public OrkObjDbTest
{
protected:
  // The values of the root's children, in order.
  std::vector<long> Values()
  {
    OrkTransaction transaction(*TheDb);
    OrkHandleOrkTmpArray children;
    Root()->GetAssocs(OrkObjTestChildren, children);
    std::vector<long> values;
    for (int i = 0; i < children.Size(); i++) {
      OrkObjTestItemOrkHandle child = children[i];
      values.push_back(child->TheValue);
    }
    std::sort(values.begin(), values.end());
    return values;
  }

  OrkObjTestItemOrkHandle Root()
  {
    OrkObjTestItemOrkHandle root;
    root.Lookup(TheDb.get(), "root");
    return root;
  }

  // A database whose root has children valued 1 to aCount, each with a
  // text of aTextBytes.
  void Fill(int aCount, int aTextBytes = 0)
  {
    Create();
    TheTextBytes = aTextBytes;
    OrkTransaction transaction(*TheDb);
    OrkObjTestItemOrkHandle root = NewItem(0);
    root.NameObj("root");
    for (int i = 1; i <= aCount; i++)
      AddChild(root, i);
    ASSERT_TRUE(transaction.Commit());
  }

  void AddChild(OrkObjTestItemOrkHandle& aRoot, long aValue)
  {
    OrkObjTestItemOrkHandle child = NewItem(aValue);
    child->TheText = OrkDString(std::string(TheTextBytes, char('a' + aValue % 26)).c_str());
    aRoot->AddAssoc(OrkObjTestChildren, child);
  }

  // Inside the caller's transaction: every child's value and text change,
  // one child is added and the first is deleted.
  void Change(long aAdd)
  {
    OrkObjTestItemOrkHandle root = Root();
    OrkHandleOrkTmpArray children;
    root->GetAssocs(OrkObjTestChildren, children);
    for (int i = 0; i < children.Size(); i++) {
      OrkObjTestItemOrkHandle child = children[i];
      child->TheValue += aAdd;
      child->TheText = OrkDString(std::string(TheTextBytes, 'z').c_str());
      child->Update();
    }
    AddChild(root, 1000 + aAdd);
    OrkObjTestItemOrkHandle first = children[0];
    first.DeleteObject();
  }

  static std::vector<long> Changed(std::vector<long> aValues, long aAdd)
  {
    aValues.erase(aValues.begin());
    for (long& value : aValues)
      value += aAdd;
    aValues.push_back(1000 + aAdd);
    std::sort(aValues.begin(), aValues.end());
    return aValues;
  }

  int TheTextBytes = 0;
};

TEST_F(OrkTransactionTest, AnAbandonedChangeNeverReachesTheFile)
{
  Fill(5);
  std::vector<long> before = Values();
  OrkObjTestItemOrkHandle made;
  {
    OrkTransaction transaction(*TheDb);
    Change(10);
    made = NewItem(77);
  }
  EXPECT_TRUE(made.IsNull()) << "an object made in the abandoned transaction is gone";
  EXPECT_EQ(before, Values());
  Close();
  ASSERT_TRUE(Reopen(Ork_ReadOnly));
  EXPECT_EQ(before, Values());
  ASSERT_TRUE(Reopen());
  OrkTransaction transaction(*TheDb);
  Change(20);
  EXPECT_TRUE(transaction.Commit());
  ASSERT_TRUE(Reopen(Ork_ReadOnly));
  EXPECT_EQ(Changed(before, 20), Values());
}

// An inner transaction that changed something and ends without its commit
// abandons the whole; one that only read leaves the outer one alone.
TEST_F(OrkTransactionTest, AnAbandonedInnerTransactionFailsTheOuterCommit)
{
  Fill(3);
  std::vector<long> before = Values();
  {
    OrkTransaction outer(*TheDb);
    Change(5);
    { OrkTransaction reader(*TheDb); (void)Root()->TheValue; }
    {
      OrkTransaction inner(*TheDb);
      Change(6);
    }
    EXPECT_FALSE(outer.Commit());
  }
  EXPECT_EQ(before, Values());
  OrkTransaction outer(*TheDb);
  Change(5);
  { OrkTransaction reader(*TheDb); (void)Root()->TheValue; }
  EXPECT_TRUE(outer.Commit());
  EXPECT_EQ(Changed(before, 5), Values());
}

// A change to a database opened read-only is refused and undone: the
// objects show what the file holds, the database says why, and a
// transaction that only read still commits.
TEST_F(OrkTransactionTest, AChangeToADatabaseOpenedReadOnlyIsRefusedAndUndone)
{
  Fill(3);
  std::vector<long> before = Values();
  ASSERT_TRUE(Reopen(Ork_ReadOnly));
  TheDb->SetReadOnlyReason("Not here: its owner changes it.");
  {
    OrkTransaction transaction(*TheDb);
    OrkHandleOrkTmpArray children;
    Root()->GetAssocs(OrkObjTestChildren, children);
    for (int i = 0; i < children.Size(); i++) {
      OrkObjTestItemOrkHandle child = children[i];
      child->TheValue += 9;
      child->Update();
    }
    EXPECT_FALSE(transaction.Commit());
  }
  EXPECT_EQ(before, Values());
  EXPECT_STREQ("Not here: its owner changes it.", TheDb->ReadOnlyReason());
  OrkTransaction reader(*TheDb);
  (void)Root()->TheValue;
  EXPECT_TRUE(reader.Commit());
}

// A change too large to wait in memory has overwritten committed blocks
// before it is abandoned: the log brings them back at once, and the
// database takes the next change.
TEST_F(OrkTransactionTest, AnAbandonedChangeWrittenAheadIsRolledBackAtOnce)
{
  Fill(80, 9000);
  std::vector<long> before = Values();
  {
    OrkTransaction transaction(*TheDb);
    Change(10);
    TheDb->UnloadObjects(0);
  }
  EXPECT_EQ(before, Values());
  {
    OrkTransaction transaction(*TheDb);
    Change(30);
    EXPECT_TRUE(transaction.Commit());
  }
  ASSERT_TRUE(Reopen(Ork_ReadOnly));
  EXPECT_EQ(Changed(before, 30), Values());
}

struct FaultCase
{
  const char* name;
  int children;
  int textBytes;
  // 0: the commit is made by after-images when it may be.
  bool beforeImages;
  // Every failure point up to this one is tried, then every step-th (a
  // third as many under the sanitizers, see ZemtraSweepPoints).
  long dense;
  long step;
  // The change is written out and read back before its commit, as a long
  // transaction does: what the files refused is still read.
  bool readBack = false;
};

void PrintTo(const FaultCase& aCase, std::ostream* aOut)
{
  *aOut << aCase.name;
}

class OrkFaultTest : public OrkTransactionTest, public ::testing::WithParamInterface<FaultCase>
{
protected:
  std::string Kept(const char* aSuffix) const { return TheDir.File("kept") + aSuffix; }

  void Keep()
  {
    for (const char* suffix : {".db", ".bim"})
      if (std::filesystem::exists(Name() + suffix))
        std::filesystem::copy_file(Name() + suffix, Kept(suffix));
  }

  void Restore()
  {
    for (const char* suffix : {".db", ".bim", ".bim.damaged"})
      std::filesystem::remove(Name() + suffix);
    for (const char* suffix : {".db", ".bim"})
      if (std::filesystem::exists(Kept(suffix)))
        std::filesystem::copy_file(Kept(suffix), Name() + suffix);
  }

  // Opens the kept database with its files failing at aFailAt; its commits
  // go as the case says.
  bool OpenFailingAt(OrkFaultyFiles& aFiles, long aFailAt)
  {
    Restore();
    aFiles.ThePlan.TheFailAt = aFailAt;
    TheDb.reset(new OrkDatabase);
    TheDb->UseFiles(&aFiles);
    if (!TheDb->OpenDB(Name().c_str(), TheStatus, Ork_Write))
      return false;
    if (GetParam().beforeImages)
      TheDb->GetOrkStorage()->SetMostAfterImages(0);
    return true;
  }

  // The failure points a sweep over aCalls counted calls tries.
  std::vector<long> Points(long aCalls) const
  {
    return ZemtraSweepPoints(aCalls, GetParam().dense, std::max(1L, aCalls / GetParam().step));
  }

  // Runs the change with the files failing at aFailAt (none for 0); the
  // calls it counted up to the failure (all of them when none failed).
  long RunFailingAt(long aFailAt, const std::vector<long>& aOld, const std::vector<long>& aNew)
  {
    OrkFaultyFiles files;
    bool opened = OpenFailingAt(files, aFailAt);
    EXPECT_TRUE(opened) << aFailAt;
    if (!opened)
      return 0;
    bool committed;
    {
      OrkTransaction transaction(*TheDb);
      Change(100);
      if (GetParam().readBack) {
        TheDb->UnloadObjects(0);
        EXPECT_EQ(aNew, Values()) << "read back after a failure at call " << aFailAt;
      }
      committed = transaction.Commit();
    }
    bool failedInCommit = files.ThePlan.HasFailed();
    bool outcomeUnknown = TheDb->CommitOutcomeUnknown();
    // The rest of the session reads what the next open finds.
    std::vector<long> inSession = Values();
    Close();
    EXPECT_EQ(0, files.ThePlan.TheCallsAfterFailure) << "written after the failure at call " << aFailAt;
    EXPECT_TRUE(Reopen(Ork_ReadOnly)) << aFailAt;
    std::vector<long> read = Values();
    EXPECT_TRUE(read == aOld || read == aNew) << "a mixed state after a failure at call " << aFailAt;
    if (committed) {
      EXPECT_EQ(aNew, read) << "a reported commit lost after a failure at call " << aFailAt;
    }
    // A commit that failed says truly whether the disk holds it: not
    // stored, or, where a sync failed after the commit point (which may have
    // left it there), that only the next open can tell.
    if (failedInCommit && !committed && !outcomeUnknown) {
      EXPECT_EQ(aOld, read) << "a change answered not stored is there after a failure at call " << aFailAt;
    }
    EXPECT_EQ(read, inSession) << "the session read another state after a failure at call " << aFailAt;
    EXPECT_TRUE(Reopen()) << aFailAt;
    EXPECT_EQ(read, Values()) << aFailAt;
    Close();
    return files.ThePlan.TheCalls;
  }

  // Two changes, each committed, with the files failing at aFailAt (none
  // for 0); the calls counted up to the failure (all of them when none
  // failed). A commit made by the log alone goes into the data file when
  // the next change starts.
  long RunTwoFailingAt(long aFailAt, const std::vector<std::vector<long>>& aStates)
  {
    OrkFaultyFiles files;
    bool opened = OpenFailingAt(files, aFailAt);
    EXPECT_TRUE(opened) << aFailAt;
    if (!opened)
      return 0;
    std::vector<bool> committed;
    std::vector<std::vector<long>> seen;
    for (long add : {100, 200}) {
      OrkTransaction transaction(*TheDb);
      Change(add);
      committed.push_back(transaction.Commit());
      seen.push_back(Values());
    }
    Close();
    EXPECT_EQ(0, files.ThePlan.TheCallsAfterFailure) << aFailAt;
    bool reopened = Reopen(Ork_ReadOnly);
    EXPECT_TRUE(reopened) << aFailAt;
    if (!reopened)
      return 0;
    std::vector<long> read = Values();
    Close();
    EXPECT_EQ(read, seen.back()) << "the session read another state after a failure at call " << aFailAt;
    EXPECT_TRUE(std::find(aStates.begin(), aStates.end(), read) != aStates.end())
      << "a mixed state after a failure at call " << aFailAt;
    if (committed[0]) {
      EXPECT_EQ(aStates[1], seen[0]) << aFailAt;
      EXPECT_NE(aStates[0], read) << "a reported commit lost after a failure at call " << aFailAt;
    }
    if (committed[1]) {
      EXPECT_EQ(aStates[2], read) << aFailAt;
    }
    return files.ThePlan.TheCalls;
  }
};

TEST_P(OrkFaultTest, EveryFailedWriteOrSyncLeavesTheOldOrTheNewState)
{
  Fill(GetParam().children, GetParam().textBytes);
  std::vector<long> before = Values();
  std::vector<long> after = Changed(before, 100);
  Close();
  Keep();
  long calls = RunFailingAt(0, before, after);
  ASSERT_LT(3, calls) << "the change writes and syncs";
  for (long failAt : Points(calls)) {
    EXPECT_EQ(failAt, RunFailingAt(failAt, before, after)) << "the change took other calls";
    if (HasFailure())
      break;
  }
}

// A commit made by the log alone goes into the data file when the next
// change starts: with that failing too, the session still reads the
// commit, and after the failed second change it reads what the next open
// finds, every object loaded again.
TEST_P(OrkFaultTest, AfterAFailureTheSessionReadsWhatTheNextOpenFinds)
{
  Fill(GetParam().children, GetParam().textBytes);
  std::vector<long> before = Values();
  std::vector<long> first = Changed(before, 100);
  std::vector<long> second = Changed(first, 200);
  Close();
  Keep();
  long calls = RunTwoFailingAt(0, {before, first, second});
  ASSERT_LT(3, calls);
  for (long failAt : Points(calls)) {
    EXPECT_EQ(failAt, RunTwoFailingAt(failAt, {before, first, second})) << "the changes took other calls";
    if (HasFailure())
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OrkFaultTest,
                         ::testing::Values(FaultCase{"SmallCommit", 5, 0, false, 1000, 1},
                                           FaultCase{"LargeCommit", 12, 300, true, 1000, 1},
                                           FaultCase{"WrittenAhead", 80, 9000, false, 40, 397},
                                           FaultCase{"ReadBack", 80, 9000, false, 40, 397, true}),
                         [](const ::testing::TestParamInfo<FaultCase>& aInfo) { return aInfo.param.name; });
} // namespace
