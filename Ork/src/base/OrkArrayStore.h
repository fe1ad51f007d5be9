// Element storage shared by every array kind of the library: a pointer array
// whose entries point to elements that never move, so that a reference to an
// element stays valid while the array grows. The first pointers live inside
// the array object, and so does the place of a first small element: most
// arrays of stored objects hold one or two elements, and a loaded object
// should not pay an allocation for each. Further places are made in runs, one
// allocation for all the elements a growth adds, so that restoring an array
// of n elements allocates once rather than n times. Places stay with the
// array until it is destroyed: a shrunk array keeps them for its next growth.
// The array kinds differ only in their stop texts, their size limit and how a
// bad index stops the program; a Kind class supplies those:
//   static constexpr const char* ArrayText;     allocating the pointer array failed
//   static constexpr const char* ElementText;   allocating places for elements failed
//   static constexpr const char* IndexText;     index outside 0..size-1
//   static constexpr const char* LimitText;     size beyond MaxSize
//   static constexpr int MaxSize;
//   static void Check(bool ok, const char* text, const char* file, int line, const char* function);
#ifndef ORKARRAYSTORE_H
#define ORKARRAYSTORE_H

#include "OrkAssert.h"
#include "OrkMonitor.h"

#include <climits>
#include <cstddef>
#include <cstdlib>
#include <new>

// Compare function of sorting and searching: negative, 0 or positive.
typedef int (*OrkCompareFunc)(const void* a, const void* b);

// Stop kinds for Kind::Check.
struct OrkRequireStop
{
  static void Check(bool ok, const char* text, const char* file, int line, const char*)
  {
    if (!ok)
      OrkRequireFailed(text, file, line);
  }
};

struct OrkAssertStop
{
  static void Check(bool ok, const char* text, const char* file, int line, const char* function)
  {
    if (!ok)
      OrkAssert_ExpFailed(text, file, line, function);
  }
};

// The size limit of the arrays indexed by int.
struct OrkIntSizeLimit
{
  static constexpr const char* LimitText = "Size <= INT_MAX";
  static constexpr int MaxSize = INT_MAX;
};

// Declares the Kind of an array whose stop texts name its pointer array
// Name, an element Name[ n] and its size NameSize; Stop says how it stops.
#define ORK_ARRAY_KIND(Kind, Stop, Name)                                      \
  struct Kind : Stop, OrkIntSizeLimit                                         \
  {                                                                           \
    static constexpr const char* ArrayText = #Name;                           \
    static constexpr const char* ElementText = #Name "[ n]";                  \
    static constexpr const char* IndexText = "Index >= 0 && Index < " #Name "Size"; \
  }

// Marks the places of an array that hold no element, so that sanitizer
// builds find a use of an element after the array dropped it.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
inline void OrkPoisonPlaces(const void* aPlaces, size_t aSize, bool aPoison)
{
  if (aPoison)
    ASAN_POISON_MEMORY_REGION(aPlaces, aSize);
  else
    ASAN_UNPOISON_MEMORY_REGION(aPlaces, aSize);
}
#else
inline void OrkPoisonPlaces(const void*, size_t, bool) {}
#endif

template <class T, class Kind>
class OrkArrayStore
{
public:
  enum { InitialCapacity = 10 };

  OrkArrayStore() { Init(0); }
  explicit OrkArrayStore(int n) { Init(n); }
  OrkArrayStore(const OrkArrayStore& other)
  {
    Init(0);
    *this = other;
  }
  virtual ~OrkArrayStore()
  {
    SetSize(0);
    while (TheRuns) {
      Run* run = TheRuns;
      TheRuns = run->TheNext;
      OrkPoisonPlaces(run->Places(), run->TheCount * sizeof(T), false);
      ::operator delete(run);
    }
    OrkPoisonPlaces(TheOwnPlace, sizeof TheOwnPlace, false);
    if (TheArray != TheInline)
      delete[] TheArray;
  }

  OrkArrayStore& operator=(const OrkArrayStore& other)
  {
    if (this == &other)
      return *this;
    SetSize(other.TheArraySize);
    for (int i = 0; i < TheArraySize; ++i)
      *TheArray[i] = *other.TheArray[i];
    return *this;
  }

  void SetSize(int n)
  {
    CheckSize(n);
    if (n > TheArraySize)
      Grow(n);
    for (int i = n; i < TheArraySize; ++i) {
      TheArray[i]->~T();
      OrkPoisonPlaces(TheArray[i], sizeof(T), true);
    }
    if (n < TheArraySize)
      TheArraySize = n;
  }

  bool Append(const T& value)
  {
    OrkRequire(TheArraySize < Kind::MaxSize, Kind::LimitText);
    SetSize(TheArraySize + 1);
    *TheArray[TheArraySize - 1] = value;
    return true;
  }

  T& operator[](int i)
  {
    Kind::Check(i >= 0 && i < TheArraySize, Kind::IndexText, __FILE__, __LINE__, __PRETTY_FUNCTION__);
    return *TheArray[i];
  }
  const T& operator[](int i) const
  {
    Kind::Check(i >= 0 && i < TheArraySize, Kind::IndexText, __FILE__, __LINE__, __PRETTY_FUNCTION__);
    return *TheArray[i];
  }

  int Size() const { return TheArraySize; }
  int Capacity() const { return TheCapacity; }

  // The capacity that holds n elements: doubled at least once, capped at the
  // kind's limit so that the doubling never overflows.
  static int GrownCapacity(int capacity, int n)
  {
    long long grown = capacity;
    do
      grown *= 2;
    while (grown < n);
    return grown > Kind::MaxSize ? Kind::MaxSize : static_cast<int>(grown);
  }

protected:
  // Sorts the element pointers; cmpf receives pointers to two elements.
  void Sort(OrkCompareFunc cmpf)
  {
    Kind::Check(cmpf != nullptr, "cmpf != NULL", __FILE__, __LINE__, __PRETTY_FUNCTION__);
    if (TheArraySize == 0)
      return;
    TheSortCompare = cmpf;
    qsort(TheArray, TheArraySize, sizeof(T*), SortTrampoline);
    TheSortCompare = nullptr;
  }

  // Binary search on an array sorted by the same order; cmpf receives the key
  // unchanged and a pointer to an element. Index of an equal element or -1.
  int Find(const void* key, OrkCompareFunc cmpf) const
  {
    Kind::Check(cmpf != nullptr, "cmpf != NULL", __FILE__, __LINE__, __PRETTY_FUNCTION__);
    int lo = 0;
    int hi = TheArraySize;
    while (lo < hi) {
      int mid = lo + (hi - lo) / 2;
      int c = cmpf(key, TheArray[mid]);
      if (c == 0)
        return mid;
      if (c < 0) {
        if (hi == mid)
          break;
        hi = mid;
      } else {
        // lo stays on an element already compared: the search ends when the middle repeats.
        if (lo == mid)
          break;
        lo = mid;
      }
    }
    return -1;
  }

private:
  // One allocation of places for elements, linked to the array's others.
  struct Run
  {
    Run* TheNext;
    int TheCount;
    T* Places() { return reinterpret_cast<T*>(reinterpret_cast<char*>(this) + PlacesOffset); }
  };
  static constexpr size_t PlacesOffset = (sizeof(Run) + alignof(T) - 1) / alignof(T) * alignof(T);
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "an element fits the heap's alignment");

  // Elements up to the size of an association table get one place inside
  // the array object: a stored object's arrays mostly hold one element. Larger
  // ones would make every empty array of them large too.
  enum { OwnPlaces = sizeof(T) <= 320 ? 1 : 0, InlineCapacity = 2, MaxRun = 256 };

  void CheckSize(int n)
  {
    OrkRequire(n >= 0, "Size >= 0");
    OrkRequire(n <= Kind::MaxSize, Kind::LimitText);
  }

  void Init(int n)
  {
    CheckSize(n);
    TheCapacity = n > InitialCapacity ? n : InitialCapacity;
    for (int i = 0; i < OwnPlaces; ++i)
      TheArray[ThePlaces++] = reinterpret_cast<T*>(TheOwnPlace) + i;
    OrkPoisonPlaces(TheOwnPlace, sizeof TheOwnPlace, true);
    Grow(n);
  }

  // Makes room for n elements and creates those from the current size on.
  // The capacity counts from the first element on, as if the pointer array
  // were made with it; the heap array is made only beyond the inline places.
  void Grow(int n)
  {
    if (TheCapacity < n)
      MoveTo(GrownCapacity(TheCapacity, n));
    else if (TheArray == TheInline && n > InlineCapacity)
      MoveTo(TheCapacity);
    if (n > ThePlaces)
      AddPlaces(n);
    for (int i = TheArraySize; i < n; ++i) {
      OrkPoisonPlaces(TheArray[i], sizeof(T), false);
      new (TheArray[i]) T();
      TheArraySize = i + 1;
    }
  }

  // Places up to n elements at least. An array growing by appends gets as
  // many again as it has, up to a run of MaxRun: its allocations stay few,
  // and the places it does not use stay few too (a load appends to arrays of
  // many thousand links).
  void AddPlaces(int n)
  {
    int count = n - ThePlaces;
    int ahead = ThePlaces < MaxRun ? ThePlaces : MaxRun;
    if (count < ahead)
      count = ahead;
    if (count > TheCapacity - ThePlaces)
      count = TheCapacity - ThePlaces;
    if (count > InlineCapacity - ThePlaces && TheArray == TheInline)
      count = InlineCapacity - ThePlaces;
    Run* run = static_cast<Run*>(::operator new(PlacesOffset + sizeof(T) * count, std::nothrow));
    OrkRequire(run != nullptr, Kind::ElementText);
    run->TheNext = TheRuns;
    run->TheCount = count;
    TheRuns = run;
    OrkPoisonPlaces(run->Places(), count * sizeof(T), true);
    for (int i = 0; i < count; ++i)
      TheArray[ThePlaces++] = run->Places() + i;
  }

  // Moves the element and place pointers to a new heap array of the capacity.
  void MoveTo(int capacity)
  {
    bool first = TheArray == TheInline;
    T** newArr = new (std::nothrow) T*[capacity];
    OrkRequire(newArr != nullptr, first ? Kind::ArrayText : "NewArr");
    for (int i = 0; i < ThePlaces; ++i)
      newArr[i] = TheArray[i];
    if (!first)
      delete[] TheArray;
    TheArray = newArr;
    TheCapacity = capacity;
  }

  static int SortTrampoline(const void* a, const void* b)
  {
    return TheSortCompare(*static_cast<T* const*>(a), *static_cast<T* const*>(b));
  }

  // The compare function of the running sort (qsort passes no context).
  static inline OrkCompareFunc TheSortCompare = nullptr;

  // Pointers 0 to size-1 point to the elements, the following ones up to
  // ThePlaces to places without an element.
  T* TheInline[InlineCapacity];
  T** TheArray = TheInline;
  int TheArraySize = 0;
  int TheCapacity = 0;
  int ThePlaces = 0;
  Run* TheRuns = nullptr;
  alignas(T) unsigned char TheOwnPlace[OwnPlaces * sizeof(T) + (OwnPlaces ? 0 : 1)];
};

// A store with its sorting and binary search open to its users: the arrays
// that are searched (OrkArray, the sorted arrays).
template <class Store>
class OrkSearchable : public Store
{
public:
  using Store::Store;
  using Store::Find;
  using Store::Sort;
};

#endif
