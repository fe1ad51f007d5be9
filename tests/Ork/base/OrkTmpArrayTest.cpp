// The named temporary and sorted array types, their cells and compare functions.
#include "OrkCompare.h"
#include "OrkSortArray.h"
#include "OrkStopTest.h"

#include <gtest/gtest.h>

#include <climits>
#include <type_traits>

// The class is defined only further down, so the macro has to declare the name itself and work
// with an incomplete type.
ORK_PTR_ARRAYS(OrkTmpArrayTestThing);
ORK_PTR_ARRAYS(OrkTmpArrayTestThing); // a second declaration elsewhere is harmless
ORK_ARRAYS(int);

class OrkTmpArrayTestThing
{
public:
  int TheId = 0;
};

// These checks are made while compiling; a wrong type name stops the build, and at run time the
// test has nothing left to do.
TEST(OrkTmpArray, NamedTypes)
{
  static_assert(std::is_same<OrkDStringOrkTmpArray, OrkTmpArrayOf<OrkDString>>::value, "");
  static_assert(std::is_same<longOrkTmpArray, OrkTmpArrayOf<long>>::value, "");
  static_assert(std::is_same<OrkDStringOrkSortArray, OrkSortArrayOf<OrkDString>>::value, "");
  static_assert(std::is_same<OrkTmpArrayTestThingPtr, OrkTmpArrayTestThing*>::value, "");
  static_assert(std::is_same<OrkTmpArrayTestThingPtrOrkTmpArray, OrkTmpArrayOf<OrkTmpArrayTestThing*>>::value, "");
  static_assert(std::is_base_of<OrkTmpArrayTestThingPtrOrkTmpArray, OrkTmpArrayTestThingPtrOrkSortArray>::value,
                "a sorted array is a temporary array");
  static_assert(std::is_same<intOrkSortArray, OrkSortArrayOf<int>>::value, "");
}

TEST(OrkTmpArray, ScalarAndPointerCellsHoldFullWidth)
{
  longOrkTmpArray numbers;
  // The two limits and 1L << 40 do not fit in 32 bits, so a cell narrower than a long would cut
  // them.
  const long values[] = {LONG_MAX, LONG_MIN, 1L << 40, -1, 0};
  for (long v : values)
    numbers.Append(v);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(values[i], numbers[i]);

  OrkTmpArrayTestThing things[3];
  OrkTmpArrayTestThingPtrOrkTmpArray pointers;
  pointers.SetSize(3);
  for (int i = 0; i < 3; ++i)
    pointers[i] = &things[i];
  // Growing from 3 to 50 cells has to carry the three pointers over and set the added cells to
  // null.
  pointers.SetSize(50);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(&things[i], pointers[i]);
  EXPECT_EQ(nullptr, pointers[49]) << "new cells start out null";
}

TEST(OrkTmpArray, PointerArrayNeverDeletesTheObjects)
{
  OrkTmpArrayTestThing thing;
  thing.TheId = 5;
  {
    // The inner block ends the array's life before the object is read again. The object lives on
    // the stack, so an array that deleted its elements would free memory that never came from new.
    OrkTmpArrayTestThingPtrOrkTmpArray pointers;
    pointers.Append(&thing);
  }
  EXPECT_EQ(5, thing.TheId);
}

namespace {
// The compare function gets the addresses of two cells, and a cell holds a pointer, so each
// argument is a pointer to a pointer. The plain subtraction is fine for small ids like these; ids
// far apart could overflow an int.
int CompareThingIds(const void* a, const void* b)
{
  return (*static_cast<OrkTmpArrayTestThing* const*>(a))->TheId -
         (*static_cast<OrkTmpArrayTestThing* const*>(b))->TheId;
}

// A registry looks its entries up by a plain key.
int CompareIdToThing(const void* key, const void* element)
{
  // The two sides differ in type: the key points straight at an int, the element at a cell with a
  // pointer. Swapping the arguments would read the wrong memory.
  return *static_cast<const int*>(key) - (*static_cast<OrkTmpArrayTestThing* const*>(element))->TheId;
}
} // namespace

TEST(OrkSortArray, PointerRegistry)
{
  OrkTmpArrayTestThing things[4];
  const int ids[] = {40, 10, 30, 20};
  OrkTmpArrayTestThingPtrOrkSortArray registry;
  for (int i = 0; i < 4; ++i) {
    things[i].TheId = ids[i];
    registry.Append(&things[i]);
  }
  // Sorting and searching must agree on the order, here ascending by TheId. Sorted, the ids are
  // 10, 20, 30, 40, so 30 is found at index 2, and 35, which falls between two entries, gives -1.
  registry.Sort(CompareThingIds);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(10 * (i + 1), registry[i]->TheId);
  int key = 30;
  EXPECT_EQ(2, registry.Find(&key, CompareIdToThing));
  key = 35;
  EXPECT_EQ(-1, registry.Find(&key, CompareIdToThing));
}

TEST(OrkTmpArray, ElementTextsOfTheStops)
{
  OrkDStringOrkTmpArray strings(2);
  // With two cells the valid indexes are 0 and 1, so 2 is the first one that must stop the
  // program.
  EXPECT_STOP(strings[2], "Unexpected error, program requires: \\(Index >= 0 && Index < TheArraySize\\)\n"
                          "\\*\\*\\*ERROR: File .*OrkArrayStore.h in line [0-9]+ \\.\\.\\. program stopped\n");
  EXPECT_STOP(strings.SetSize(-1), "Size >= 0");
}

TEST(OrkCompare, StringOrder)
{
  struct Case { const char* a; const char* b; int ascending; };
  // Bytes are compared as unsigned values and without regard to case: "B" (66) comes before "a"
  // (97), and 0xe4 (228) after "z" (122), where a signed char would put it first. A text comes
  // before a longer one that begins with it.
  const Case cases[] = {
    {"a", "b", -1}, {"b", "a", 1}, {"abc", "abc", 0}, {"", "", 0}, {"", "a", -1},
    {"B", "a", -1}, {"ab", "abc", -1}, {"\xe4", "z", 1},
  };
  for (const Case& c : cases) {
    OrkDString a(c.a), b(c.b);
    // The results are compared exactly, so a function that returned any negative or positive
    // difference instead of -1 or 1 would fail here.
    EXPECT_EQ(c.ascending, OrkUtilCompareAscending(&a, &b)) << c.a << " " << c.b;
    EXPECT_EQ(-c.ascending, OrkUtilCompareDescending(&a, &b)) << c.a << " " << c.b;
  }
}
