/*
 * Checks a list of OrkDString values and the iterator that walks it. List builds a list by
 * appending texts in order, and Walk resets an iterator and joins what it passes, with a semicolon
 * after each element. One string comparison therefore checks content, order and the links in the
 * chosen direction. The tests change a list from its ends or through an iterator, and then walk it
 * again to see what is left.
 */
#include "OrkDStringOrkList.h"
#include "OrkDStringOrkListItr.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// The elements as one text, walking forwards (or backwards) from a reset.
std::string Walk(OrkDStringOrkList& list, bool forwards = true)
{
  OrkDStringOrkListItr itr(list);
  std::string text;
  // Without the reset the iterator stands nowhere, Next and Previous both answer false, and the
  // text would stay empty.
  itr.Reset();
  while (forwards ? itr.Next() : itr.Previous())
    text += std::string(*itr.Current()) + ";";
  EXPECT_EQ(nullptr, itr.Current()) << "a finished walk has no current element";
  return text;
}

OrkDStringOrkList List(std::initializer_list<const char*> texts)
{
  OrkDStringOrkList list;
  for (const char* text : texts)
    list.Append(text);
  return list;
}
} // namespace

TEST(OrkDStringOrkList, AppendPrependAndWalk)
{
  OrkDStringOrkList list;
  EXPECT_FALSE(list.HasItems());
  EXPECT_EQ("", Walk(list));
  EXPECT_TRUE(list.Append("b"));
  EXPECT_TRUE(list.Prepend("a"));
  EXPECT_TRUE(list.Append("c"));
  EXPECT_TRUE(list.HasItems());
  EXPECT_EQ(3, list.Count());
  EXPECT_EQ("a;b;c;", Walk(list));
  EXPECT_EQ("c;b;a;", Walk(list, false));
}

TEST(OrkDStringOrkList, RemoveFirstAndLast)
{
  OrkDStringOrkList list = List({"a", "b", "c"});
  EXPECT_TRUE(list.RemoveFirst());
  EXPECT_EQ("b;c;", Walk(list));
  EXPECT_TRUE(list.RemoveLast());
  EXPECT_EQ("b;", Walk(list));
  EXPECT_TRUE(list.RemoveLast());
  // The list is empty by now, so removing from either end answers false and the count stays at 0.
  EXPECT_FALSE(list.RemoveLast());
  EXPECT_FALSE(list.RemoveFirst());
  EXPECT_EQ(0, list.Count());
  list.Prepend("z");
  EXPECT_EQ("z;", Walk(list, false)) << "an emptied list links again from both ends";
}

TEST(OrkDStringOrkList, FreshIteratorHasNoCurrentElement)
{
  OrkDStringOrkList list = List({"a"});
  OrkDStringOrkListItr itr(list);
  EXPECT_FALSE(itr.Next());
  EXPECT_FALSE(itr.Previous());
  EXPECT_EQ(nullptr, itr.Current());
  OrkDStringOrkList other;
  EXPECT_FALSE(list.Remove(itr));
  EXPECT_EQ(1, list.Count());
}

TEST(OrkDStringOrkList, RemoveThroughIterator)
{
  // One step after a reset stands on the first element, so 1, 2 and 3 steps remove the head, the
  // middle and the tail.
  struct Case { int steps; const char* left; };
  const Case cases[] = {{1, "b;c;"}, {2, "a;c;"}, {3, "a;b;"}};
  for (const Case& c : cases) {
    OrkDStringOrkList list = List({"a", "b", "c"});
    OrkDStringOrkListItr itr(list);
    itr.Reset();
    for (int i = 0; i < c.steps; ++i)
      itr.Next();
    EXPECT_TRUE(list.Remove(itr));
    EXPECT_EQ(nullptr, itr.Current());
    EXPECT_FALSE(itr.Next()) << "removing the current element ends the walk";
    // The first removal took away the current element, so a second one finds nothing and the count
    // stays at 2.
    EXPECT_FALSE(list.Remove(itr));
    EXPECT_EQ(c.left, Walk(list));
    EXPECT_EQ(2, list.Count());
    itr.Reset();
    EXPECT_TRUE(itr.Next());
    EXPECT_EQ(*itr.Current(), c.steps == 1 ? "b" : "a") << "a new reset starts at the first remaining element";
  }
}

TEST(OrkDStringOrkList, RemoveTheOnlyElementThroughIterator)
{
  OrkDStringOrkList list = List({"only"});
  OrkDStringOrkListItr itr(list);
  itr.Reset();
  // From a reset, Previous goes to the last element, which is the first one here as well, so its
  // removal has to clear both ends.
  itr.Previous();
  EXPECT_TRUE(list.Remove(itr));
  EXPECT_FALSE(list.HasItems());
  EXPECT_EQ("", Walk(list, false));
  list.Append("new");
  EXPECT_EQ("new;", Walk(list));
}

TEST(OrkDStringOrkList, CurrentElementCanBeChanged)
{
  OrkDStringOrkList list = List({"a", "b"});
  OrkDStringOrkListItr itr(list);
  itr.Reset();
  itr.Next();
  *itr.Current() = "x";
  EXPECT_EQ("x;b;", Walk(list));
}

TEST(OrkDStringOrkList, AssignmentAndCopyAreDeep)
{
  OrkDStringOrkList source = List({"a", "b"});
  OrkDStringOrkList target = List({"x", "y", "z"});
  target = source;
  OrkDStringOrkList copy(source);
  // Changing the source after both copies were made shows whether elements are shared: shared ones
  // would read "b;c;" here.
  source.Append("c");
  source.RemoveFirst();
  EXPECT_EQ("a;b;", Walk(target));
  EXPECT_EQ("a;b;", Walk(copy));
  // Assigned to itself, a list must not drop its elements before it has copied them.
  const OrkDStringOrkList& self = target;
  target = self;
  EXPECT_EQ("a;b;", Walk(target));
  target.Clear();
  EXPECT_FALSE(target.HasItems());
  EXPECT_EQ("", Walk(target));
}

TEST(OrkDStringOrkList, IteratorOfAnotherListStops)
{
  OrkDStringOrkList list = List({"a"});
  OrkDStringOrkList other = List({"b"});
  OrkDStringOrkListItr itr(other);
  itr.Reset();
  itr.Next();
  // The iterator stands on a valid element, so the assertion can fail for the wrong list alone.
  EXPECT_DEATH(list.Remove(itr), "Assert exp failed: itr.TheList == this");
}
