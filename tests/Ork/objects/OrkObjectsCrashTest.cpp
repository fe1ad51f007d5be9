// A child process creates, changes, names, links and deletes stored objects
// in transactions and dies at a chosen moment: at the n-th block write or
// commit step, or in the middle of a transaction. The parent then opens the
// database, walks it for consistency (the master chain, the names, both
// sides of every association) and compares it with the state of the last
// commit, which the child wrote down beside the database.
#include "OrkCrashPoint.h"
#include "OrkObjTestModel.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <vector>

namespace {

struct ItemState
{
  std::string text;
  std::string name;
  long parent = 0;
  std::set<long> friends;

  bool operator==(const ItemState& aOther) const
  {
    return text == aOther.text && name == aOther.name && parent == aOther.parent && friends == aOther.friends;
  }
};

// What the database holds: items by id, and the number of the last commit.
struct ModelState
{
  long commit = 0;
  std::map<long, ItemState> items;

  bool operator==(const ModelState& aOther) const { return commit == aOther.commit && items == aOther.items; }

  std::string Text() const
  {
    std::ostringstream out;
    out << commit << "\n";
    for (const auto& [id, item] : items) {
      out << id << " " << item.text << " " << (item.name.empty() ? "-" : item.name) << " " << item.parent;
      for (long f : item.friends)
        out << " " << f;
      out << "\n";
    }
    return out.str();
  }

  static bool Read(const std::string& aPath, ModelState& aOut)
  {
    std::ifstream in(aPath);
    if (!in)
      return false;
    aOut = ModelState();
    in >> aOut.commit;
    std::string line;
    std::getline(in, line);
    while (std::getline(in, line)) {
      std::istringstream fields(line);
      long id;
      ItemState item;
      fields >> id >> item.text >> item.name >> item.parent;
      if (item.name == "-")
        item.name.clear();
      for (long f; fields >> f;)
        item.friends.insert(f);
      aOut.items[id] = item;
    }
    return true;
  }
};

const char* const TheCounterName = "counter";

// Reads the state of an open database (inside a transaction) and the
// address of each item; reports what is inconsistent.
class StateReader
{
public:
  explicit StateReader(OrkDatabase& aDb) : TheDb(aDb) {}

  ModelState Read(std::map<long, long>& aAddresses)
  {
    ModelState state;
    OrkMasterObjectOrkHandle master;
    TheDb.MasterObj(master);
    OrkDString problem;
    EXPECT_TRUE(master->CheckChain(problem)) << problem;
    OrkHandle object;
    int named = 0;
    for (master->FirstObject(object); !object.IsNull(); master->NextObject(object)) {
      if (!object->IsOfType("OrkObjTestItem"))
        continue;
      OrkObjTestItemOrkHandle item(object);
      OrkDString name;
      if (!item.GetName(master, name))
        name = "";
      named += name.IsEmpty() ? 0 : 1;
      if (name == TheCounterName) {
        state.commit = item->TheValue;
        continue;
      }
      aAddresses[item->TheValue] = item.Address();
      state.items[item->TheValue] = ReadItem(item, master, name);
    }
    // No name is left in the table without the object that carries it.
    EXPECT_EQ(named, master->NumberOfScopeNames());
    return state;
  }

private:
  ItemState ReadItem(OrkObjTestItemOrkHandle& aItem, OrkHandle& aMaster, const OrkDString& aName)
  {
    ItemState state;
    state.text = static_cast<const char*>(aItem->TheText);
    state.name = static_cast<const char*>(aName);
    if (!aName.IsEmpty()) {
      OrkHandle found;
      EXPECT_TRUE(TheDb.Lookup(aMaster, aName, found) && found == aItem) << aName;
    }
    EXPECT_LE(aItem->NumberOfAssocs(OrkObjTestParent), 1);
    OrkAssociableOrkHandle partner;
    if (aItem->GetAssoc(OrkObjTestParent, partner)) {
      state.parent = OrkObjTestItemOrkHandle(partner)->TheValue;
      EXPECT_EQ(1, Count(partner, OrkObjTestChildren, aItem));
    }
    for (int i = 0; aItem->GetOnIndex(i, OrkObjTestChildren, partner); i++)
      EXPECT_EQ(1, Count(partner, OrkObjTestParent, aItem));
    for (int i = 0; aItem->GetOnIndex(i, OrkObjTestFriends, partner); i++) {
      state.friends.insert(OrkObjTestItemOrkHandle(partner)->TheValue);
      EXPECT_EQ(1, Count(partner, OrkObjTestFriendOf, aItem));
    }
    for (int i = 0; aItem->GetOnIndex(i, OrkObjTestFriendOf, partner); i++)
      EXPECT_EQ(1, Count(partner, OrkObjTestFriends, aItem));
    return state;
  }

  // How often the partner links back to the item.
  int Count(OrkAssociableOrkHandle& aPartner, const OrkAssocDescr& aDescr, OrkHandle& aItem)
  {
    OrkHandleOrkTmpArray links;
    aPartner->GetAssocs(aDescr, links);
    int count = 0;
    for (int i = 0; i < links.Size(); i++)
      count += links[i] == aItem ? 1 : 0;
    return count;
  }

  OrkDatabase& TheDb;
};

int TheCrashAt = 0;
int TheCrashCount = 0;

void CrashHook(const char*)
{
  if (++TheCrashCount == TheCrashAt)
    _exit(9);
}

// The child: random work on the database and, in step, on the model.
class Worker
{
public:
  Worker(const std::string& aName, unsigned aSeed) : TheName(aName), TheRandom(aSeed) {}

  void Run(int aTransactions, int aDieInside)
  {
    OrkStatus status;
    if (!TheDb.OpenDB(TheName.c_str(), status) && !TheDb.CreateDB(TheName.c_str(), status))
      _exit(2);
    TheDb.StartTransaction();
    TheState = StateReader(TheDb).Read(TheAddresses);
    TheDb.CommitTransaction();
    for (const auto& entry : TheState.items)
      TheNextId = std::max(TheNextId, entry.first + 1);
    for (int t = 0; t < aTransactions; t++) {
      TheDb.StartTransaction();
      int ops = Pick(1, 6);
      for (int i = 0; i < ops; i++) {
        Step();
        // Objects written and unloaded in the middle of a transaction are
        // rolled back like the others.
        if (Pick(0, 3) == 0)
          TheDb.UnloadObjects(0);
      }
      if (t == aDieInside)
        _exit(8);
      TheState.commit++;
      StoreCounter();
      WriteFile(TheName + ".pending", TheState.Text());
      TheDb.CommitTransaction();
      std::rename((TheName + ".pending").c_str(), (TheName + ".committed").c_str());
    }
  }

private:
  int Pick(int aLow, int aHigh) { return std::uniform_int_distribution<int>(aLow, aHigh)(TheRandom); }

  long AnyItem()
  {
    auto at = TheState.items.begin();
    std::advance(at, Pick(0, static_cast<int>(TheState.items.size()) - 1));
    return at->first;
  }

  OrkObjTestItemOrkHandle Item(long aId)
  {
    OrkObjTestItemOrkHandle item;
    item.SetAddress(TheAddresses[aId], &TheDb);
    return item;
  }

  void Step()
  {
    int kind = TheState.items.size() < 2 ? 0 : Pick(0, 7);
    long a = kind == 0 ? 0 : AnyItem();
    long b = kind == 0 ? 0 : AnyItem();
    switch (kind) {
      case 0: Create(); break;
      case 1: Change(a); break;
      case 2: Name(a); break;
      case 3: Befriend(a, b); break;
      case 4: Unfriend(a, b); break;
      case 5: SetParent(a, b); break;
      case 6: AddChild(a, b); break;
      default: Delete(a); break;
    }
  }

  void Create()
  {
    long id = TheNextId++;
    OrkObjTestItemOrkHandle item;
    item.NewObject(TheDb);
    item->TheValue = id;
    item->TheText = ("t" + std::to_string(Pick(0, 999))).c_str();
    TheAddresses[id] = item.Address();
    TheState.items[id].text = static_cast<const char*>(item->TheText);
  }

  void Change(long aId)
  {
    std::string text = "c" + std::to_string(Pick(0, 999));
    OrkObjTestItemOrkHandle item = Item(aId);
    item->TheText = text.c_str();
    item.Update();
    TheState.items[aId].text = text;
  }

  void Name(long aId)
  {
    OrkObjTestItemOrkHandle item = Item(aId);
    std::string& name = TheState.items[aId].name;
    if (name.empty()) {
      std::string wanted = "n" + std::to_string(aId) + "_" + std::to_string(Pick(0, 99));
      if (!TheDb.NameObject(wanted.c_str(), item))
        _exit(4);
      name = wanted;
    } else {
      if (!TheDb.UnnameObject(name.c_str(), item))
        _exit(5);
      name.clear();
    }
  }

  void Befriend(long aId, long aOther)
  {
    if (aId == aOther)
      return;
    OrkObjTestItemOrkHandle item = Item(aId), other = Item(aOther);
    item->AddAssoc(OrkObjTestFriends, other);
    TheState.items[aId].friends.insert(aOther);
  }

  void Unfriend(long aId, long aOther)
  {
    OrkObjTestItemOrkHandle item = Item(aId), other = Item(aOther);
    item->RemoveAssoc(OrkObjTestFriends, other);
    TheState.items[aId].friends.erase(aOther);
  }

  // From the one side; every fifth time the link is removed instead.
  void SetParent(long aId, long aParent)
  {
    OrkObjTestItemOrkHandle item = Item(aId), parent;
    if (aId != aParent && Pick(0, 4) != 0)
      parent = Item(aParent);
    item->SetAssoc(OrkObjTestParent, parent);
    TheState.items[aId].parent = parent.IsNull() ? 0 : aParent;
  }

  // From the many side: the child's old parent lets go.
  void AddChild(long aParent, long aId)
  {
    if (aId == aParent)
      return;
    OrkObjTestItemOrkHandle parent = Item(aParent), item = Item(aId);
    parent->AddAssoc(OrkObjTestChildren, item);
    TheState.items[aId].parent = aParent;
  }

  void Delete(long aId)
  {
    Item(aId).DeleteObject();
    TheState.items.erase(aId);
    TheAddresses.erase(aId);
    for (auto& entry : TheState.items) {
      entry.second.friends.erase(aId);
      if (entry.second.parent == aId)
        entry.second.parent = 0;
    }
  }

  void StoreCounter()
  {
    OrkObjTestItemOrkHandle counter;
    if (!TheDb.Lookup(TheCounterName, counter)) {
      counter.NewObject(TheDb);
      TheDb.NameObject(TheCounterName, counter);
    }
    counter->TheValue = TheState.commit;
    counter.Update();
  }

  static void WriteFile(const std::string& aPath, const std::string& aText)
  {
    std::ofstream(aPath, std::ios::trunc) << aText;
  }

  std::string TheName;
  std::mt19937 TheRandom;
  OrkDatabase TheDb;
  ModelState TheState;
  std::map<long, long> TheAddresses;
  long TheNextId = 1;
};

class OrkObjectsCrashTest : public OrkObjDbTest
{
protected:
  // Runs one child to its death; true when it died as planned or finished.
  bool RunChild(unsigned aSeed, int aCrashAt, int aDieInside)
  {
    pid_t child = fork();
    if (child == 0) {
      TheCrashAt = aCrashAt;
      OrkSetCrashHook(CrashHook);
      Worker(Name(), aSeed).Run(25, aDieInside);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) >= 8);
  }

  // The reopened database equals the last commit, or the commit under way.
  void Verify(unsigned aRound)
  {
    ASSERT_TRUE(Reopen()) << "round " << aRound << ", status " << TheStatus.Code();
    TheDb->StartTransaction();
    std::map<long, long> addresses;
    ModelState found = StateReader(*TheDb).Read(addresses);
    TheDb->CommitTransaction();
    Close();
    ModelState committed, pending;
    ModelState::Read(Name() + ".committed", committed);
    if (found.commit == committed.commit) {
      EXPECT_EQ(committed.Text(), found.Text()) << "round " << aRound;
    } else {
      ASSERT_TRUE(ModelState::Read(Name() + ".pending", pending)) << "round " << aRound;
      EXPECT_EQ(pending.Text(), found.Text()) << "round " << aRound;
      std::rename((Name() + ".pending").c_str(), (Name() + ".committed").c_str());
    }
  }
};

} // namespace

namespace {
// What one round's child does: its seed, the storage step it dies at (0:
// none) or the transaction it dies inside (-1: none).
struct RoundPlan
{
  unsigned seed;
  int crashAt;
  int dieInside;
};

std::vector<RoundPlan> RoundPlans()
{
  unsigned base = OrkTestCrashSeed();
  std::mt19937 random(base);
  std::vector<RoundPlan> plans;
  for (int round = 0; round < OrkTestCrashRounds(16); round++) {
    // Every fourth child dies inside a transaction; the others at a storage step.
    bool inside = round % 4 == 3;
    int crashAt = inside ? 0 : std::uniform_int_distribution<int>(1, 400)(random);
    int dieInside = inside ? std::uniform_int_distribution<int>(0, 24)(random) : -1;
    plans.push_back({base + round + 1, crashAt, dieInside});
  }
  return plans;
}
} // namespace

TEST(OrkObjectsCrashPlan, SeedChoosesTheRounds)
{
  const char* before = getenv("ZEMTRA_CRASH_SEED");
  std::string saved = before ? before : "";
  auto planText = [](const char* aSeed) {
    setenv("ZEMTRA_CRASH_SEED", aSeed, 1);
    std::string text;
    for (const RoundPlan& plan : RoundPlans())
      text += std::to_string(plan.seed) + " " + std::to_string(plan.crashAt) + " " +
              std::to_string(plan.dieInside) + "\n";
    return text;
  };
  EXPECT_EQ(planText("7"), planText("7"));
  EXPECT_NE(planText("7"), planText("8"));
  if (before)
    setenv("ZEMTRA_CRASH_SEED", saved.c_str(), 1);
  else
    unsetenv("ZEMTRA_CRASH_SEED");
}

TEST_F(OrkObjectsCrashTest, ReopenedDatabaseIsConsistentAndEqualsTheLastCommit)
{
  std::vector<RoundPlan> plans = RoundPlans();
  for (unsigned round = 0; round < plans.size(); round++) {
    ASSERT_TRUE(RunChild(plans[round].seed, plans[round].crashAt, plans[round].dieInside)) << "round " << round;
    Verify(round);
    if (HasFailure())
      break;
  }
}
