/*
 * Checks the tree of parents and children, the lookup and calling of callbacks, and the expansion
 * of callback placeholders in text. Parents hold their children and children hold their parent, so
 * the tests end a tree with Delete rather than by dropping handles. A callback likewise holds its
 * target until the target is deleted. Destruction may be pending, which is why some tests call
 * DeletePendingObjects before they look at the result.
 */
#include "WexTestObjects.h"

#include "OrkIof.h"

#include <gtest/gtest.h>

namespace {
class WexObjectTest : public ::testing::Test
{
protected:
  void TearDown() override { WexTestFlush(); }

  // Lists the labels in index order, so tests can see how the child array was rearranged. The
  // children must be WexTestThing objects, as the label is read through that type.
  std::vector<std::string> Labels(WexHandle& aParent)
  {
    std::vector<std::string> labels;
    for (int i = 0; i < aParent->NumberOfChildren(); i++) {
      WexHandle child;
      WexTestThingWexHandle thing = aParent->GetChild(i, child);
      labels.push_back(thing->TheLabel);
    }
    return labels;
  }
};

TEST_F(WexObjectTest, RemovingTheFirstChildMovesTheLastIntoItsPlace)
{
  WexHandle parent, a, b, c;
  WexTestMake(parent, "p");
  WexTestMake(a, "a");
  WexTestMake(b, "b");
  WexTestMake(c, "c");
  a->SetParent(parent);
  b->SetParent(parent);
  c->SetParent(parent);
  EXPECT_EQ((std::vector<std::string>{"a", "b", "c"}), Labels(parent));
  parent->RemoveChild(a);
  // The gap is filled by the last child instead of shifting the rest: a, b, c becomes c, b. Child
  // indexes are therefore not stable across a removal.
  EXPECT_EQ((std::vector<std::string>{"c", "b"}), Labels(parent));
  EXPECT_FALSE(a->HasParent());
  EXPECT_TRUE(c->HasParent());
  WexHandle p;
  EXPECT_EQ(parent, c->GetParent(p));
  // Children hold their parent: a tree ends with Delete.
  parent.Delete();
}

TEST_F(WexObjectTest, SetParentMovesAndNullLeaves)
{
  WexHandle parent, other, a, b, none;
  WexTestMake(parent, "p");
  WexTestMake(other, "o");
  WexTestMake(a, "a");
  WexTestMake(b, "b");
  b->SetParent(none);
  EXPECT_FALSE(b->HasParent());
  a->SetParent(parent);
  b->SetParent(parent);
  // The child leaves and joins again: a, b becomes b, and then b, a.
  a->SetParent(parent);
  EXPECT_EQ((std::vector<std::string>{"b", "a"}), Labels(parent)) << "setting the same parent moves to the end";
  a->SetParent(other);
  EXPECT_EQ(std::vector<std::string>{"b"}, Labels(parent));
  EXPECT_TRUE(other->HasChild(a));
  a->SetParent(none);
  EXPECT_EQ(0, other->NumberOfChildren());
  parent.Delete();
}

TEST_F(WexObjectTest, ChildrenGoWithTheirParent)
{
  WexHandle parent, child, grandchild;
  WexTestMake(parent, "p");
  WexTestMake(child, "c");
  WexTestMake(grandchild, "g");
  child->SetParent(parent);
  grandchild->SetParent(child);
  // A second handle to the grandchild, kept while the others are released, to show that a
  // remaining handle neither saves the object nor stays pointing at it.
  WexHandle outside = grandchild;
  parent.Delete();
  child.Release();
  grandchild.Release();
  // One call may not finish the work, so it is repeated until it returns true.
  while (!DeletePendingObjects()) {
  }
  EXPECT_EQ(3u, WexTestDestroyed().size());
  EXPECT_TRUE(outside.IsNull()) << "a deleted descendant nulls every handle";
}

TEST_F(WexObjectTest, FindCallbackLooksUpTheParentChain)
{
  WexHandle publisher, child;
  publisher.Create("WexTestPublisher");
  WexTestMake(child, "c");
  EXPECT_EQ(nullptr, child->FindCallback("WexTestGetText"));
  child->SetParent(publisher);
  WexCallback* found = child->FindCallback("WexTestGetText");
  ASSERT_NE(nullptr, found);
  EXPECT_STREQ("WexTestGetText", found->GetName());
  OrkDString description;
  EXPECT_STREQ("Callback to WexTestPublisher::GetText (WexTestGetText).", found->Describe(description));
  // The caller owns what FindCallback returns and has to delete it.
  delete found;
  EXPECT_EQ(nullptr, child->FindCallback("WexNoSuchCallback"));
  publisher.Delete();
}

TEST_F(WexObjectTest, CallbackWithDeletedTargetReportsAndChangesNothing)
{
  WexTestPublisherWexHandle publisher;
  publisher.Create();
  WexCallback* callback = publisher->FindCallback("WexTestGetText");
  publisher.Delete();
  DeletePendingObjects();
  WexCBArgs args;
  args.SetValue("kept");
  // Batch mode sends the error to standard error, which is captured; interactive mode is restored
  // right afterwards for the other tests.
  OrkIofSetBatch();
  testing::internal::CaptureStderr();
  callback->Call(args);
  std::string err = testing::internal::GetCapturedStderr();
  OrkIofSetInteractive();
  EXPECT_EQ("***ERROR: Callback with no target object (Callback to WexTestPublisher::GetText (WexTestGetText).).\n",
            err);
  OrkDString value;
  args.GetValue(value);
  EXPECT_STREQ("kept", value);
  delete callback;
}

TEST_F(WexObjectTest, ExpandCallbacksReplacesEveryPlaceholder)
{
  WexTestPublisherWexHandle publisher;
  publisher.Create();
  publisher->TheText = "X";
  OrkDString text("a %WexTestGetText% b %WexTestGetText% c %WexTestCount%");
  EXPECT_TRUE(publisher->ExpandCallbacks(text));
  EXPECT_STREQ("a X b X c ", text) << "WexTestCount leaves value string 0 empty";
  // One call served both places of the first name and one call served the other name, which makes
  // two.
  EXPECT_EQ(2, publisher->TheCalls) << "one call per placeholder name";
  publisher.Delete();
}

TEST_F(WexObjectTest, ExpansionStopsAfterElevenReplacements)
{
  WexTestPublisherWexHandle publisher;
  publisher.Create();
  // The replacement contains its own placeholder, so expansion would never end without a limit.
  // Each round adds one pair of brackets, and after eleven rounds eleven pairs surround the
  // placeholder that is left.
  publisher->TheText = "<%WexTestGetText%>";
  OrkDString text("%WexTestGetText%");
  testing::internal::CaptureStdout();
  EXPECT_TRUE(publisher->ExpandCallbacks(text));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(11, publisher->TheCalls);
  EXPECT_STREQ("<<<<<<<<<<<%WexTestGetText%>>>>>>>>>>>", text);
  EXPECT_EQ("***ERROR: To many replacements in string.\n", out);
  publisher.Delete();
}

TEST_F(WexObjectTest, UnresolvedPlaceholderIsReportedAndTheRestExpanded)
{
  WexTestPublisherWexHandle publisher;
  publisher.Create();
  publisher->TheText = "X";
  // The name that cannot be resolved comes first, so the scan has to move past it to reach the
  // second one.
  OrkDString text("%Nope% and %WexTestGetText%");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(publisher->ExpandCallbacks(text));
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_STREQ("%Nope% and X", text);
  EXPECT_NE(std::string::npos, out.find("***ERROR: Callback Nope not resolved.\n"));
  publisher.Delete();
}

TEST_F(WexObjectTest, ClonedCallbackKeepsItsTargetAlive)
{
  WexTestPublisherWexHandle publisher;
  publisher.Create();
  // The raw pointer stays valid after the release because the callback found below holds the
  // publisher.
  WexTestPublisher* raw = publisher.operator->();
  WexCallback* callback = publisher->FindCallback("WexTestCount");
  publisher.Release();
  DeletePendingObjects();
  WexCBArgs args;
  callback->Call(args);
  int calls = 0;
  args.GetIntValue(calls);
  EXPECT_EQ(1, calls);
  WexCallback* clone = callback->Clone();
  // The clone needs its own hold on the target: with the original gone, its call must still reach
  // the same publisher, whose count goes from 1 to 2.
  delete callback;
  WexCBArgs second;
  clone->Call(second);
  second.GetIntValue(calls);
  EXPECT_EQ(2, calls);
  delete clone;
  // The publisher holds itself through its callbacks: only Delete ends it.
  WexHandle again;
  again.SetObject(raw);
  again.Delete();
}

using WexObjectDeathTest = WexObjectTest;

TEST_F(WexObjectDeathTest, ChildWithAParentCannotBeAddedElsewhere)
{
  WexHandle a, b, c;
  WexTestMake(a, "a");
  WexTestMake(b, "b");
  WexTestMake(c, "c");
  c->SetParent(a);
  // The block runs in a child process, so the switch to batch mode does not touch this one. It is
  // needed because the message is matched on standard error.
  EXPECT_DEATH(
    {
      OrkIofSetBatch();
      b->AddChild(c);
    },
    "!aChild->HasParent\\( \\)");
  a.Delete();
}

TEST_F(WexObjectDeathTest, BadChildIndexStops)
{
  WexHandle a, out;
  WexTestMake(a, "a");
  // With no children even index 0 is out of range.
  EXPECT_DEATH(
    {
      OrkIofSetBatch();
      a->GetChild(0, out);
    },
    "Index >= 0 && Index < TheArraySize");
}
} // namespace
