// Behaviour shared by OrkArray<T> and the temporary and sorted arrays.
#include "OrkArray.h"
#include "OrkCompare.h"
#include "OrkSortArray.h"
#include "OrkStopTest.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Counts live instances, so that tests see every element destroyed.
struct Counted
{
  // Shared by all instances and by both array kinds, so a test sets it to 0 before it counts.
  static int Live;
  int Value = 7;
  Counted() { ++Live; }
  Counted(const Counted& other) : Value(other.Value) { ++Live; }
  // Assignment creates no instance and so leaves the count alone.
  Counted& operator=(const Counted&) = default;
  ~Counted() { --Live; }
};
int Counted::Live = 0;

// A family stands for an array template: Of gives the array for an element type, so one typed test
// can use several element types. IndexStop is the pattern of the message for a bad index, which
// differs between the families.
struct PlainArrays
{
  template <class T>
  using Of = OrkArray<T>;
  static constexpr const char* IndexStop = "Assert exp failed: Index >= 0 && Index < _ArraySize";
};

struct SortArrays
{
  template <class T>
  using Of = OrkSortArrayOf<T>;
  // The message is matched as a regular expression, hence the escaped parentheses.
  static constexpr const char* IndexStop =
    "Unexpected error, program requires: \\(Index >= 0 && Index < TheArraySize\\)";
};

template <class Family>
class OrkArrayKinds : public ::testing::Test
{
};
typedef ::testing::Types<PlainArrays, SortArrays> Families;
TYPED_TEST_SUITE(OrkArrayKinds, Families);

// Builds the array with Append, so its capacity grows as in normal use, and not with the sized
// constructor.
template <class Array>
Array Strings(std::initializer_list<const char*> texts)
{
  Array a;
  for (const char* text : texts)
    a.Append(text);
  return a;
}

} // namespace

TYPED_TEST(OrkArrayKinds, GrowthDoublesFromTen)
{
  typename TypeParam::template Of<long> a;
  EXPECT_EQ(0, a.Size());
  EXPECT_EQ(10, a.Capacity());
  for (long i = 0; i < 10; ++i)
    EXPECT_TRUE(a.Append(i));
  EXPECT_EQ(10, a.Capacity());
  a.Append(10);
  // The eleventh element no longer fits into 10 places, so the capacity doubles once.
  EXPECT_EQ(20, a.Capacity());
  for (long i = 0; i < 11; ++i)
    EXPECT_EQ(i, a[i]);

  typename TypeParam::template Of<long> b;
  b.SetSize(45);
  EXPECT_EQ(45, b.Size());
  // Doubling goes on until 45 fits: 10, 20, 40, 80.
  EXPECT_EQ(80, b.Capacity());
}

TYPED_TEST(OrkArrayKinds, SizedConstruction)
{
  struct Case { int n; int capacity; };
  // Below 10 the capacity stays at 10. Above it the constructor takes the exact size, 25 and not
  // the 40 that doubling would give.
  const Case cases[] = {{0, 10}, {3, 10}, {10, 10}, {25, 25}};
  for (const Case& c : cases) {
    typename TypeParam::template Of<OrkDString> a(c.n);
    EXPECT_EQ(c.n, a.Size());
    EXPECT_EQ(c.capacity, a.Capacity()) << c.n;
    for (int i = 0; i < c.n; ++i)
      EXPECT_TRUE(a[i].IsEmpty()) << "elements are default-constructed";
  }
}

TYPED_TEST(OrkArrayKinds, ResizeKeepsElementsAndCapacity)
{
  Counted::Live = 0;
  {
    typename TypeParam::template Of<Counted> a(5);
    EXPECT_EQ(5, Counted::Live);
    // The address of the first element is kept to show that later size changes do not move it.
    Counted* first = &a[0];
    a[0].Value = 1;
    a.SetSize(5);
    EXPECT_EQ(first, &a[0]) << "resizing to the same size changes nothing";
    a.SetSize(300);
    EXPECT_EQ(first, &a[0]) << "elements do not move when the array grows";
    EXPECT_EQ(1, a[0].Value);
    // 7 is the value of a freshly constructed element.
    EXPECT_EQ(7, a[299].Value);
    EXPECT_EQ(300, Counted::Live);
    int capacity = a.Capacity();
    a.SetSize(2);
    EXPECT_EQ(2, Counted::Live);
    a.SetSize(0);
    EXPECT_EQ(0, Counted::Live);
    EXPECT_EQ(capacity, a.Capacity()) << "the capacity never shrinks";
    // The temporary is destroyed at the end of this statement, but its copy stays, so the closing
    // check has an element left for the destructor to remove.
    a.Append(Counted());
  }
  EXPECT_EQ(0, Counted::Live) << "destruction destroys every element";
}

TYPED_TEST(OrkArrayKinds, AppendOwnElement)
{
  typedef typename TypeParam::template Of<OrkDString> Array;
  Array a = Strings<Array>({"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"});
  // The ten elements fill the first capacity, so this Append has to grow the array while its
  // argument refers to one of the array's own elements.
  a.Append(a[3]);
  ASSERT_EQ(11, a.Size());
  EXPECT_EQ(a[10], "3");
}

// The first pointers live inside the array: the elements stay where they are
// when the pointers move out, also when the element appended is its own.
TYPED_TEST(OrkArrayKinds, ElementsStayWhenThePointersMoveOut)
{
  typedef typename TypeParam::template Of<OrkDString> Array;
  Array a = Strings<Array>({"0", "1"});
  OrkDString* first = &a[0];
  a.Append(a[1]);
  // Three elements are present; nine more make 12 and pass the first capacity of 10.
  for (int i = 3; i < 12; i++)
    a.Append("n");
  EXPECT_EQ(first, &a[0]);
  EXPECT_EQ(a[0], "0");
  EXPECT_EQ(a[2], "1");
  Array copy(a);
  EXPECT_EQ(copy[2], "1");
}

TYPED_TEST(OrkArrayKinds, CopyAndAssignmentAreDeep)
{
  typedef typename TypeParam::template Of<OrkDString> Array;
  Array a = Strings<Array>({"x", "y", "z"});
  Array copy(a);
  // The target starts longer than the source, so the assignment must also drop two elements.
  Array assigned = Strings<Array>({"1", "2", "3", "4", "5"});
  assigned = a;
  // Changed only after both copies were made: a shared element would show up in them.
  a[0] = "changed";
  for (Array* other : {&copy, &assigned}) {
    ASSERT_EQ(3, other->Size());
    EXPECT_EQ((*other)[0], "x");
    EXPECT_EQ((*other)[2], "z");
  }
  // The reference turns the next line into a self-assignment, which must not lose the elements.
  const Array& self = assigned;
  assigned = self;
  EXPECT_EQ(3, assigned.Size());
  EXPECT_EQ(assigned[1], "y");
}

TYPED_TEST(OrkArrayKinds, BadIndexStops)
{
  typename TypeParam::template Of<long> a(3);
  // Indexing through a const reference uses the const operator, which needs its own check.
  const typename TypeParam::template Of<long>& constant = a;
  // The statement runs in a child process, so the stop does not end the test and the array can be
  // used again.
  EXPECT_STOP(a[-1], TypeParam::IndexStop);
  EXPECT_STOP(a[3], TypeParam::IndexStop);
  EXPECT_STOP(constant[3], TypeParam::IndexStop);
}

TYPED_TEST(OrkArrayKinds, NegativeSizeStops)
{
  typename TypeParam::template Of<long> a;
  EXPECT_STOP(a.SetSize(-1), "program requires: \\(Size >= 0\\)");
  EXPECT_STOP(typename TypeParam::template Of<long> b(-5), "program requires: \\(Size >= 0\\)");
}

TYPED_TEST(OrkArrayKinds, SortBothWays)
{
  typedef typename TypeParam::template Of<OrkDString> Array;
  Array a = Strings<Array>({"pear", "Apple", "fig", "apple", "", "fig"});
  a.Sort(OrkUtilCompareAscending);
  const char* ascending[] = {"", "Apple", "apple", "fig", "fig", "pear"};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(a[i], ascending[i]) << i;
  a.Sort(OrkUtilCompareDescending);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(a[i], ascending[5 - i]) << i;
}

// A shrunk array keeps the places of its dropped elements, also after a sort
// has mixed them with the others: growing again must build fresh elements in
// them and leave the kept ones alone.
TYPED_TEST(OrkArrayKinds, GrowingAfterSortAndShrinkBuildsFreshElements)
{
  typedef typename TypeParam::template Of<OrkDString> Array;
  Array a;
  const char* texts[] = {"m", "c", "x", "a", "q", "b", "z", "k", "d", "y", "e", "w", "f"};
  for (const char* text : texts)
    a.Append(text);
  a.Sort(OrkUtilCompareDescending);
  // The four largest, z, y, x and w, remain. Growing to 6 must give two empty elements and not the
  // dropped q and m, and "n" then becomes the seventh.
  a.SetSize(4);
  a.SetSize(6);
  a.Append("n");
  const char* expected[] = {"z", "y", "x", "w", "", "", "n"};
  ASSERT_EQ(7, a.Size());
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(a[i], expected[i]) << i;
}

namespace {
// Counts across calls, so a test sets it to 0 first.
int TheCompareCalls = 0;
int CountingCompare(const void* a, const void* b)
{
  ++TheCompareCalls;
  return OrkUtilCompareAscending(a, b);
}
} // namespace

TYPED_TEST(OrkArrayKinds, EmptyArrayNeverCompares)
{
  typename TypeParam::template Of<OrkDString> a;
  TheCompareCalls = 0;
  a.Sort(CountingCompare);
  OrkDString key("a");
  // With no elements the search must answer -1 without calling the compare function, just as the
  // sort must not call it.
  EXPECT_EQ(-1, a.Find(&key, CountingCompare));
  EXPECT_EQ(0, TheCompareCalls);
}

TYPED_TEST(OrkArrayKinds, FindInSortedStrings)
{
  typedef typename TypeParam::template Of<OrkDString> Array;
  Array a = Strings<Array>({"a", "c", "e"});
  struct Case { const char* key; int at; };
  // The missing keys lie before the first element, in both gaps and after the last.
  const Case cases[] = {{"a", 0}, {"c", 1}, {"e", 2}, {"", -1}, {"b", -1}, {"d", -1}, {"f", -1}};
  for (const Case& c : cases) {
    OrkDString key(c.key);
    EXPECT_EQ(c.at, a.Find(&key, OrkUtilCompareAscending)) << c.key;
  }
}

TYPED_TEST(OrkArrayKinds, FindEveryElementOfEverySize)
{
  // Keys 1, 3, 5...: every stored key is found, every even key between is not.
  for (int size = 1; size <= 40; ++size) {
    typename TypeParam::template Of<OrkDString> a;
    for (int i = 0; i < size; ++i) {
      OrkDString key;
      // Zeros pad the number to three digits, so that text order equals number order: without them
      // "11" would sort before "3".
      key.Format("%03d", 2 * i + 1);
      a.Append(key);
    }
    // The range runs from 0, below the first key, to 2 * size, above the last key 2 * size - 1.
    for (int k = 0; k <= 2 * size; ++k) {
      OrkDString key;
      key.Format("%03d", k);
      // An odd k is stored at k / 2: key 5 is at index 2. An even k gives -1.
      EXPECT_EQ(k % 2 ? k / 2 : -1, a.Find(&key, OrkUtilCompareAscending)) << size << " " << k;
    }
  }
}

TYPED_TEST(OrkArrayKinds, NullCompareStops)
{
  typename TypeParam::template Of<OrkDString> a(2);
  EXPECT_STOP(a.Sort(nullptr), "cmpf != NULL");
  EXPECT_STOP(a.Find("x", nullptr), "cmpf != NULL");
}

TEST(OrkArrayStore, GrownCapacity)
{
  struct Case { int capacity; int n; int grown; };
  // Growth doubles until n fits, so 21 takes 10 through 20 to 40. Where doubling would pass the
  // range of int, as 1 << 30 does, the result is INT_MAX.
  const Case cases[] = {
    {10, 11, 20}, {10, 20, 20}, {10, 21, 40}, {10, 45, 80},
    {10, INT_MAX, INT_MAX}, {1 << 30, (1 << 30) + 1, INT_MAX},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.grown, OrkArray<long>::GrownCapacity(c.capacity, c.n)) << c.capacity << " " << c.n;
}
