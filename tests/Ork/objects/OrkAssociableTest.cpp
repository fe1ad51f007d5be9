// Associations: links kept on both sides, one sides that replace their
// link, and deletions that leave no handle behind.
#include "OrkAction.h"
#include "OrkObjTestModel.h"
#include "OrkStopTest.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class OrkAssociableTest : public OrkObjTxTest
{
protected:
  // Both sides of every link of the pair of descriptors agree.
  void ExpectInStep(OrkObjTestItemOrkHandle& aItem, const OrkAssocDescr& aDescr)
  {
    OrkAssocDescr reverse;
    aDescr.Reverse(reverse);
    for (int i = 0; i < aItem->NumberOfAssocs(aDescr); i++) {
      OrkAssociableOrkHandle partner;
      ASSERT_TRUE(aItem->GetOnIndex(i, aDescr, partner));
      OrkHandleOrkTmpArray back;
      partner->GetAssocs(reverse, back);
      int seen = 0;
      for (int j = 0; j < back.Size(); j++)
        seen += back[j] == aItem ? 1 : 0;
      EXPECT_EQ(1, seen);
    }
  }
};

// Counts the objects it is run on and sums their values.
class SumAction : public OrkAction
{
public:
  bool Execute(OrkHandle& aObject) override
  {
    OrkObjTestItemOrkHandle item(aObject);
    TheSum += item->TheValue;
    TheCount++;
    return true;
  }
  long TheSum = 0;
  int TheCount = 0;
};

} // namespace

TEST_F(OrkAssociableTest, LinksStayInStepOnBothSidesAfterDeletes)
{
  OrkObjTestItemOrkHandle parent = NewItem(0);
  long parentAddress = parent.Address();
  long children[4];
  for (long i = 0; i < 4; i++) {
    OrkObjTestItemOrkHandle child = NewItem(i + 1);
    EXPECT_TRUE(parent->AddAssoc(OrkObjTestChildren, child));
    children[i] = child.Address();
  }
  Cycle();
  OrkObjTestItemOrkHandle parentAgain = At(parentAddress);
  EXPECT_EQ(4, parentAgain->NumberOfAssocs(OrkObjTestChildren));
  OrkObjTestItemOrkHandle second = At(children[1]);
  second.DeleteObject();
  EXPECT_EQ(3, parentAgain->NumberOfAssocs(OrkObjTestChildren));
  ExpectInStep(parentAgain, OrkObjTestChildren);
  Cycle();
  parentAgain = At(parentAddress);
  EXPECT_EQ(3, parentAgain->NumberOfAssocs(OrkObjTestChildren));
  ExpectInStep(parentAgain, OrkObjTestChildren);
  OrkAssociableOrkHandle back;
  OrkObjTestItemOrkHandle third = At(children[2]);
  ASSERT_TRUE(third->GetAssoc(OrkObjTestParent, back));
  EXPECT_TRUE(back == parentAgain);
  parentAgain.DeleteObject();
  OrkObjTestItemOrkHandle first = At(children[0]);
  EXPECT_EQ(0, first->NumberOfAssocs(OrkObjTestParent));
  EXPECT_FALSE(third->GetAssoc(OrkObjTestParent, back));
  EXPECT_TRUE(back.IsNull());
}

TEST_F(OrkAssociableTest, AddingTwiceKeepsOneLink)
{
  OrkObjTestItemOrkHandle project = NewItem(0), week = NewItem(1);
  EXPECT_TRUE(project->AddAssoc(OrkObjTestChildren, week));
  EXPECT_TRUE(project->AddAssoc(OrkObjTestChildren, week));
  EXPECT_EQ(1, project->NumberOfAssocs(OrkObjTestChildren));
  EXPECT_EQ(1, week->NumberOfAssocs(OrkObjTestParent));
  OrkObjTestItemOrkHandle none;
  EXPECT_FALSE(project->AddAssoc(OrkObjTestChildren, none));
}

TEST_F(OrkAssociableTest, LargeTablesKeepEachLinkOnce)
{
  OrkObjTestItemOrkHandle hub = NewItem(0);
  long hubAddress = hub.Address();
  std::vector<long> partners;
  for (long i = 0; i < 50; i++)
    partners.push_back(NewItem(i + 1).Address());
  for (int pass = 0; pass < 2; pass++) {
    for (long address : partners) {
      OrkObjTestItemOrkHandle partner = At(address);
      hub->AddAssoc(OrkObjTestFriends, partner);
    }
  }
  EXPECT_EQ(50, hub->NumberOfAssocs(OrkObjTestFriends));
  for (int i = 0; i < 10; i++) {
    OrkObjTestItemOrkHandle partner = At(partners[i]);
    hub->RemoveAssoc(OrkObjTestFriends, partner);
  }
  EXPECT_EQ(40, hub->NumberOfAssocs(OrkObjTestFriends));
  Cycle();
  OrkObjTestItemOrkHandle again = At(hubAddress);
  for (long address : partners) {
    OrkObjTestItemOrkHandle partner = At(address);
    again->AddAssoc(OrkObjTestFriends, partner);
    EXPECT_EQ(1, partner->NumberOfAssocs(OrkObjTestFriendOf));
  }
  EXPECT_EQ(50, again->NumberOfAssocs(OrkObjTestFriends));
}

TEST_F(OrkAssociableTest, SetAssocMovesTheLinkFromTheOldPartner)
{
  OrkObjTestItemOrkHandle a = NewItem(1), b = NewItem(2), child = NewItem(3);
  EXPECT_TRUE(child->SetAssoc(OrkObjTestParent, a));
  EXPECT_TRUE(child->SetAssoc(OrkObjTestParent, b));
  EXPECT_EQ(0, a->NumberOfAssocs(OrkObjTestChildren));
  EXPECT_EQ(1, b->NumberOfAssocs(OrkObjTestChildren));
  OrkAssociableOrkHandle parent;
  ASSERT_TRUE(child->GetAssoc(OrkObjTestParent, parent));
  EXPECT_TRUE(parent == b);
  OrkObjTestItemOrkHandle none;
  EXPECT_TRUE(child->SetAssoc(OrkObjTestParent, none));
  EXPECT_EQ(0, b->NumberOfAssocs(OrkObjTestChildren));
  EXPECT_FALSE(child->GetAssoc(OrkObjTestParent, parent));
}

TEST_F(OrkAssociableTest, LinkingFromTheManySideReplacesTheOneSidesLink)
{
  OrkObjTestItemOrkHandle a = NewItem(1), b = NewItem(2), child = NewItem(3);
  EXPECT_TRUE(a->AddAssoc(OrkObjTestChildren, child));
  EXPECT_TRUE(b->AddAssoc(OrkObjTestChildren, child));
  EXPECT_EQ(1, child->NumberOfAssocs(OrkObjTestParent));
  EXPECT_EQ(0, a->NumberOfAssocs(OrkObjTestChildren));
  OrkAssociableOrkHandle parent;
  ASSERT_TRUE(child->GetAssoc(OrkObjTestParent, parent));
  EXPECT_TRUE(parent == b);
}

TEST_F(OrkAssociableTest, RemoveAllWalksEveryPartner)
{
  OrkObjTestItemOrkHandle hub = NewItem(0);
  long partners[5];
  for (long i = 0; i < 5; i++) {
    OrkObjTestItemOrkHandle partner = NewItem(i);
    hub->AddAssoc(OrkObjTestFriends, partner);
    partners[i] = partner.Address();
  }
  EXPECT_TRUE(hub->RemoveAllAssocs(OrkObjTestFriends));
  EXPECT_EQ(0, hub->NumberOfAssocs(OrkObjTestFriends));
  for (long address : partners)
    EXPECT_EQ(0, At(address)->NumberOfAssocs(OrkObjTestFriendOf));
}

TEST_F(OrkAssociableTest, DeletingAnObjectLinkedToThreeLeavesNoHandleToIt)
{
  OrkObjTestItemOrkHandle doomed = NewItem(0), a = NewItem(1), b = NewItem(2), c = NewItem(3);
  doomed->AddAssoc(OrkObjTestFriends, a);
  doomed->AddAssoc(OrkObjTestFriends, b);
  c->AddAssoc(OrkObjTestFriends, doomed);
  doomed.DeleteObject();
  EXPECT_EQ(0, a->NumberOfAssocs(OrkObjTestFriendOf));
  EXPECT_EQ(0, b->NumberOfAssocs(OrkObjTestFriendOf));
  EXPECT_EQ(0, c->NumberOfAssocs(OrkObjTestFriends));
}

TEST_F(OrkAssociableTest, AnObjectLinkedToItselfIsDeletedCleanly)
{
  OrkObjTestItemOrkHandle self = NewItem(0), child = NewItem(1);
  EXPECT_TRUE(self->AddAssoc(OrkObjTestFriends, self));
  EXPECT_TRUE(self->SetAssoc(OrkObjTestParent, self));
  EXPECT_TRUE(self->AddAssoc(OrkObjTestChildren, child));
  EXPECT_EQ(1, self->NumberOfAssocs(OrkObjTestFriendOf));
  OrkAssociableOrkHandle parent;
  ASSERT_TRUE(self->GetAssoc(OrkObjTestParent, parent));
  EXPECT_TRUE(parent == self);
  self.DeleteObject();
  EXPECT_EQ(0, child->NumberOfAssocs(OrkObjTestParent));
}

TEST_F(OrkAssociableTest, IndexAccessAndWalks)
{
  OrkObjTestItemOrkHandle hub = NewItem(0);
  for (long i = 1; i <= 3; i++) {
    OrkObjTestItemOrkHandle partner = NewItem(i * 10);
    hub->AddAssoc(OrkObjTestFriends, partner);
  }
  OrkAssociableOrkHandle out;
  EXPECT_TRUE(hub->GetOnIndex(2, OrkObjTestFriends, out));
  EXPECT_FALSE(hub->GetOnIndex(3, OrkObjTestFriends, out));
  EXPECT_TRUE(out.IsNull());
  EXPECT_FALSE(hub->GetOnIndex(0, OrkObjTestChildren, out));
  SumAction sum;
  EXPECT_TRUE(hub->ForEachAssoc(sum, OrkObjTestFriends));
  EXPECT_EQ(3, sum.TheCount);
  EXPECT_EQ(60, sum.TheSum);
  OrkHandleOrkTmpArray all;
  all.Append(OrkHandle());
  EXPECT_EQ(0, hub->GetAssocs(OrkObjTestChildren, all));
  EXPECT_EQ(0, all.Size());
  EXPECT_EQ(3, hub->GetAssocs(OrkObjTestFriends, all));
  EXPECT_EQ(3, all.Size());
}

TEST_F(OrkAssociableTest, DescriptorsWithOneSourceNameAreOneAssociation)
{
  OrkAssocDescr other("ObjTestFriends", asMany, "SomethingElse", asMany);
  EXPECT_TRUE(other == OrkObjTestFriends);
  EXPECT_TRUE(other != OrkObjTestFriendOf);
  OrkObjTestItemOrkHandle hub = NewItem(0), partner = NewItem(1);
  hub->AddAssoc(OrkObjTestFriends, partner);
  EXPECT_EQ(1, hub->NumberOfAssocs(other));
  OrkAssocDescr reverse;
  OrkObjTestChildren.Reverse(reverse);
  OrkDString name;
  EXPECT_STREQ("ObjTestParent", reverse.Source(name));
  EXPECT_EQ(asOne, reverse.Type());
}

// An object read from the file keeps its tables as the record's bytes: the
// addresses come from them, and a change of another field writes the
// tables back whole.
TEST_F(OrkAssociableTest, TablesReadBackStayWholeUntilUsedAndWhenSaved)
{
  OrkObjTestItemOrkHandle hub = NewItem(0), owner = NewItem(1);
  std::vector<long> children;
  for (long i = 0; i < 3; i++) {
    OrkObjTestItemOrkHandle child = NewItem(i + 10);
    hub->AddAssoc(OrkObjTestChildren, child);
    children.push_back(child.Address());
  }
  owner->AddAssoc(OrkObjTestChildren, hub);
  long hubAddress = hub.Address(), ownerAddress = owner.Address();
  Cycle();
  std::vector<long> found;
  hub = At(hubAddress);
  hub->GetAssocAddresses(OrkObjTestChildren, found);
  EXPECT_EQ(children, found);
  hub->GetAssocAddresses(OrkObjTestParent, found);
  EXPECT_EQ(std::vector<long>{ownerAddress}, found);
  hub->GetAssocAddresses(OrkObjTestFriends, found);
  EXPECT_TRUE(found.empty());
  hub->TheValue = 5;
  hub->Update();
  Cycle();
  hub = At(hubAddress);
  EXPECT_EQ(5, hub->TheValue);
  EXPECT_EQ(3, hub->NumberOfAssocs(OrkObjTestChildren));
  hub->GetAssocAddresses(OrkObjTestChildren, found);
  EXPECT_EQ(children, found);
  ExpectInStep(hub, OrkObjTestChildren);
}

// A hub read back with a large table answers a count, the partners of its
// other association, a duplicate check and new links from the record's
// bytes: none of its tables is read until a walk needs the objects, and the
// links added to the bytes are stored as if the tables had been read.
TEST_F(OrkAssociableTest, LookupsAndAppendsLeaveTheTablesAsBytes)
{
  OrkObjTestItemOrkHandle hub = NewItem(0), owner = NewItem(1), pal = NewItem(2);
  std::vector<long> children;
  for (long i = 0; i < 300; i++) {
    OrkObjTestItemOrkHandle child = NewItem(i + 10);
    hub->AddAssoc(OrkObjTestChildren, child);
    children.push_back(child.Address());
  }
  owner->AddAssoc(OrkObjTestChildren, hub);
  hub->AddAssoc(OrkObjTestFriends, pal);
  long hubAddress = hub.Address(), palAddress = pal.Address();
  Cycle();
  hub = At(hubAddress);
  EXPECT_EQ(300, hub->NumberOfAssocs(OrkObjTestChildren));
  OrkHandleOrkTmpArray friends;
  ASSERT_EQ(1, hub->GetAssocs(OrkObjTestFriends, friends));
  EXPECT_EQ(palAddress, friends[0].Address());
  OrkObjTestItemOrkHandle known = At(children[150]);
  EXPECT_TRUE(hub->AddAssoc(OrkObjTestChildren, known));
  OrkObjTestItemOrkHandle fresh = NewItem(99);
  EXPECT_TRUE(hub->AddAssoc(OrkObjTestChildren, fresh));
  children.push_back(fresh.Address());
  EXPECT_EQ(301, hub->NumberOfAssocs(OrkObjTestChildren));
  EXPECT_TRUE(hub->TablesKept());
  std::vector<long> found;
  hub->GetAssocAddresses(OrkObjTestChildren, found);
  EXPECT_EQ(children, found);
  Cycle();
  hub = At(hubAddress);
  EXPECT_EQ(1, hub->NumberOfAssocs(OrkObjTestFriends));
  SumAction sum;
  hub->ForEachAssoc(sum, OrkObjTestChildren);
  EXPECT_EQ(301, sum.TheCount);
  EXPECT_FALSE(hub->TablesKept());
  hub->GetAssocAddresses(OrkObjTestChildren, found);
  EXPECT_EQ(children, found);
  ExpectInStep(hub, OrkObjTestChildren);
}

// Objects read back in turn, their tables in different orders, each answer
// for their own partners: a lookup that takes the place found in the last
// object's bytes takes it only when the bytes before it are the same.
TEST_F(OrkAssociableTest, ObjectsAskedInTurnFindTheirOwnPartners)
{
  OrkObjTestItemOrkHandle parent = NewItem(0), other = NewItem(1), pal = NewItem(2);
  OrkObjTestItemOrkHandle first = NewItem(10), second = NewItem(11), friendFirst = NewItem(12),
                          orphan = NewItem(13), cousin = NewItem(14);
  parent->AddAssoc(OrkObjTestChildren, first);
  parent->AddAssoc(OrkObjTestChildren, second);
  friendFirst->AddAssoc(OrkObjTestFriends, pal);
  other->AddAssoc(OrkObjTestChildren, friendFirst);
  orphan->AddAssoc(OrkObjTestFriends, pal);
  // Tables laid out as first's, whose link differs.
  other->AddAssoc(OrkObjTestChildren, cousin);
  struct Case {
    long TheItem;
    std::vector<long> TheParents;
  };
  const std::vector<Case> cases = {
      {first.Address(), {parent.Address()}},   {second.Address(), {parent.Address()}},
      {friendFirst.Address(), {other.Address()}}, {orphan.Address(), {}},
      {first.Address(), {parent.Address()}},   {friendFirst.Address(), {other.Address()}},
      {first.Address(), {parent.Address()}},   {cousin.Address(), {other.Address()}},
      {second.Address(), {parent.Address()}},
  };
  Cycle();
  std::vector<long> found;
  for (const Case& each : cases) {
    OrkObjTestItemOrkHandle item = At(each.TheItem);
    item->GetAssocAddresses(OrkObjTestParent, found);
    EXPECT_EQ(each.TheParents, found) << "item " << each.TheItem;
  }
}

// The blocks of the data file (block size 100, after the 112-byte header)
// whose bytes differ between two copies of it; blocks the later one adds
// count as changed.
int ChangedBlocks(const std::string& aBefore, const std::string& aAfter)
{
  const size_t header = 112, block = 100;
  int changed = 0;
  for (size_t at = header; at < aAfter.size(); at += block)
    changed += aAfter.compare(at, block, aBefore, std::min(at, aBefore.size()), block) != 0 ? 1 : 0;
  return changed;
}

// A new child changes its hub's first block (the length), the block of the
// children's count and at most two at the end of the table, its own two
// blocks, and the master's and the previous object's, which list it.
const int TheBlocksOfOneMoreChild = 8;

// A hub whose children were linked before and after a table of friends.
class OrkAssociableOrderTest : public OrkAssociableTest
{
protected:
  void MakeHub(int aChildren, int aFriends)
  {
    TheChildren.clear();
    TheFriends.clear();
    OrkObjTestItemOrkHandle hub = NewItem(0);
    TheHub = hub.Address();
    AddChildren(1);
    for (int i = 0; i < aFriends; i++) {
      OrkObjTestItemOrkHandle pal = NewItem(i + 1);
      hub->AddAssoc(OrkObjTestFriends, pal);
      TheFriends.push_back(pal.Address());
    }
    AddChildren(aChildren - 1);
    Cycle();
  }

  void AddChildren(int aCount)
  {
    OrkObjTestItemOrkHandle hub = At(TheHub);
    for (int i = 0; i < aCount; i++) {
      OrkObjTestItemOrkHandle child = NewItem(i + 1000);
      hub->AddAssoc(OrkObjTestChildren, child);
      TheChildren.push_back(child.Address());
    }
  }

  // The data file's blocks that one more child changes.
  int BlocksOfOneMoreChild()
  {
    std::string before = OrkTestReadFile(Name() + ".db");
    AddChildren(1);
    Cycle();
    return ChangedBlocks(before, OrkTestReadFile(Name() + ".db"));
  }

  void ExpectLinks()
  {
    std::vector<long> found;
    OrkObjTestItemOrkHandle hub = At(TheHub);
    hub->GetAssocAddresses(OrkObjTestChildren, found);
    EXPECT_EQ(TheChildren, found);
    hub->GetAssocAddresses(OrkObjTestFriends, found);
    EXPECT_EQ(TheFriends, found);
    ExpectInStep(hub, OrkObjTestChildren);
    ExpectInStep(hub, OrkObjTestFriends);
  }

  long TheHub = 0;
  std::vector<long> TheChildren, TheFriends;
};

// The friends' table, linked after the first child, stays before the
// children's: the same few blocks change whatever the size of either.
TEST_F(OrkAssociableOrderTest, ALinkAddedToALargeTableChangesTheSameFewBlocksWhateverItsSize)
{
  for (int children : {400, 6000}) {
    SCOPED_TRACE(children);
    MakeHub(children, 300);
    EXPECT_GE(TheBlocksOfOneMoreChild, BlocksOfOneMoreChild());
    ExpectLinks();
  }
}

// The friends' table is the larger at first and is written last; the
// children's table takes its place when it grows past it, whether its
// links were read or still kept as bytes. Both orders read back the same
// links, and after the move one more child changes a few blocks again.
TEST_F(OrkAssociableOrderTest, ATableMovesLastWhenItBecomesTheLargestAndBothOrdersReadTheSame)
{
  for (bool read : {false, true}) {
    SCOPED_TRACE(read);
    MakeHub(5, 300);
    ExpectLinks();
    EXPECT_LT(TheBlocksOfOneMoreChild + 10, BlocksOfOneMoreChild()) << "the friends' table after the children moves";
    if (read) {
      SumAction sum;
      At(TheHub)->ForEachAssoc(sum, OrkObjTestFriends);
      EXPECT_FALSE(At(TheHub)->TablesKept());
    }
    AddChildren(300);
    Cycle();
    ExpectLinks();
    EXPECT_GE(TheBlocksOfOneMoreChild, BlocksOfOneMoreChild());
    ExpectLinks();
  }
}

// A hub whose two tables go past the start of its record that is read
// first is read in parts: its values after the tables come back at once,
// the tables when they are used, after other records were written as well,
// and a link added then is stored with the rest. Opened read-only, where
// another process may write, the hub is read whole and is the same.
TEST_F(OrkAssociableOrderTest, AHubReadInPartsReadsItsTablesWhenUsed)
{
  MakeHub(2000, 1000);
  const std::string text(5000, 't');
  At(TheHub)->TheText = text.c_str();
  At(TheHub)->Update();
  Cycle();
  OrkObjTestItemOrkHandle hub = At(TheHub);
  EXPECT_EQ(text, std::string(hub->TheText));
  EXPECT_TRUE(hub->TablesKept());
  for (int i = 0; i < 50; i++)
    NewItem(i + 5000);
  AddChildren(1);
  ExpectLinks();
  Cycle();
  ExpectLinks();
  EXPECT_EQ(text, std::string(At(TheHub)->TheText));
  TheDb->CommitTransaction();
  ASSERT_TRUE(Reopen(Ork_ReadOnly));
  TheDb->StartTransaction();
  EXPECT_EQ(text, std::string(At(TheHub)->TheText));
  ExpectLinks();
}

// A link added to a hub whose tables are still the record's bytes is looked
// for there only when the partner links back: a linked child added again
// stays one link, a child of another hub moves over, a new one is added.
TEST_F(OrkAssociableOrderTest, ALinkAddedToKeptTablesIsThereOnce)
{
  MakeHub(2000, 10);
  OrkObjTestItemOrkHandle other = NewItem(7), child = NewItem(8);
  other->AddAssoc(OrkObjTestChildren, child);
  long otherAddress = other.Address(), moved = child.Address();
  Cycle();
  OrkObjTestItemOrkHandle hub = At(TheHub);
  ASSERT_TRUE(hub->TablesKept());
  OrkObjTestItemOrkHandle linked = At(TheChildren[1500]);
  EXPECT_TRUE(hub->AddAssoc(OrkObjTestChildren, linked));
  OrkObjTestItemOrkHandle movedChild = At(moved);
  EXPECT_TRUE(hub->AddAssoc(OrkObjTestChildren, movedChild));
  TheChildren.push_back(moved);
  AddChildren(1);
  ExpectLinks();
  EXPECT_EQ(0, At(otherAddress)->NumberOfAssocs(OrkObjTestChildren));
  Cycle();
  ExpectLinks();
}

// Children added to a hub whose tables were left unread are counted and
// listed with the links the record holds, whether the tables are read
// after them in the same transaction or the hub is written first, and
// after the commit; the friends' table is read alone meanwhile.
TEST_F(OrkAssociableOrderTest, LinksAddedToTablesLeftUnreadReadBackInTheirPlace)
{
  for (bool readBeforeCommit : {false, true}) {
    SCOPED_TRACE(readBeforeCommit);
    MakeHub(3000, 10);
    OrkObjTestItemOrkHandle hub = At(TheHub);
    ASSERT_TRUE(hub->TablesKept());
    std::vector<long> friends;
    hub->GetAssocAddresses(OrkObjTestFriends, friends);
    EXPECT_EQ(TheFriends, friends);
    AddChildren(3);
    EXPECT_EQ(3003, hub->NumberOfAssocs(OrkObjTestChildren));
    if (readBeforeCommit)
      ExpectLinks();
    Cycle();
    ExpectLinks();
    AddChildren(1);
    Cycle();
    ExpectLinks();
  }
}

using OrkAssociableDeathTest = OrkAssociableTest;

TEST_F(OrkAssociableDeathTest, WrongKindsAndIndexesStop)
{
  OrkObjTestItemOrkHandle a = NewItem(0), b = NewItem(1);
  EXPECT_DEATH(a->AddAssoc(OrkObjTestParent, b), "AssocId.Type\\( \\) == asMany");
  EXPECT_DEATH(a->SetAssoc(OrkObjTestChildren, b), "AssocId.Type\\( \\) == asOne");
  a->AddAssoc(OrkObjTestFriends, b);
  OrkAssociableOrkHandle out;
  EXPECT_DEATH(a->GetOnIndex(-1, OrkObjTestFriends, out), "Index >= 0");
}

TEST_F(OrkAssociableDeathTest, LinksBetweenDatabasesStop)
{
  OrkDatabase other;
  OrkStatus status;
  ASSERT_TRUE(other.CreateDB(TheDir.File("other").c_str(), status));
  other.StartTransaction();
  OrkObjTestItemOrkHandle here = NewItem(0), there;
  there.NewObject(other);
  EXPECT_STOP(here->AddAssoc(OrkObjTestFriends, there), "Cannot have association between databases");
  other.CommitTransaction();
}

// A table's count of links is stored in 16 bits: a full table refuses a new
// link from either side, and neither side changes; a link already there
// stays, read from the record's bytes as well as from memory.
TEST_F(OrkAssociableTest, FullTableRefusesNewLinksFromEitherSide)
{
  OrkObjTestItemOrkHandle parent = NewItem(0);
  long parentAddress = parent.Address();
  long firstChild = 0;
  for (int i = 0; i < OrkAssociable::MaxLinks; i++) {
    OrkObjTestItemOrkHandle child = NewItem(i + 1);
    ASSERT_TRUE(parent->AddAssoc(OrkObjTestChildren, child));
    firstChild = firstChild == 0 ? child.Address() : firstChild;
  }
  OrkObjTestItemOrkHandle extra = NewItem(-1);
  long extraAddress = extra.Address();
  for (int cycle = 0; cycle < 2; cycle++) {
    parent = At(parentAddress);
    extra = At(extraAddress);
    EXPECT_FALSE(parent->HasRoomFor(OrkObjTestChildren));
    EXPECT_FALSE(parent->AddAssoc(OrkObjTestChildren, extra));
    OrkAssociableOrkHandle asPartner(parent);
    EXPECT_FALSE(extra->SetAssoc(OrkObjTestParent, asPartner));
    OrkAssociableOrkHandle back;
    EXPECT_FALSE(extra->GetAssoc(OrkObjTestParent, back));
    OrkObjTestItemOrkHandle first = At(firstChild);
    EXPECT_TRUE(parent->AddAssoc(OrkObjTestChildren, first));
    EXPECT_EQ(OrkAssociable::MaxLinks, parent->NumberOfAssocs(OrkObjTestChildren));
    Cycle();
  }
}
