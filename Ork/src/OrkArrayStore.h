// Element storage shared by every array kind of the library: a pointer array
// whose entries point to separately allocated elements, so that a reference
// to an element stays valid while the array grows. The first pointers live
// inside the array object (most arrays of stored objects hold one or two
// elements, and a loaded object should not pay an allocation for each); the
// elements come from a pool per element type. The array kinds differ
// only in their stop texts, their size limit and how a bad index stops the
// program; a Kind class supplies those:
//   static constexpr const char* ArrayText;     allocating the pointer array failed
//   static constexpr const char* ElementText;   creating an element failed
//   static constexpr const char* IndexText;     index outside 0..size-1
//   static constexpr const char* LimitText;     size beyond MaxSize
//   static constexpr int MaxSize;
//   static void Check(bool ok, const char* text, const char* file, int line, const char* function);
#ifndef ORKARRAYSTORE_H
#define ORKARRAYSTORE_H

#include "OrkAssert.h"
#include "OrkMonitor.h"

#include <climits>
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

// Places for elements of one type, kept on a free list once made: loading and
// dropping stored objects makes and frees their arrays' elements by the
// hundred thousand, and malloc's bookkeeping for them cost more than the
// work around them. The memory is kept for later elements, never returned.
// Sanitizer builds take every element from the heap, so that a use after
// free is still found.
template <class T>
class OrkElementPool
{
public:
  // A default-constructed element; null when no memory is left.
  static T* New()
  {
    void* place = Take();
    return place ? new (place) T() : nullptr;
  }

  static void Delete(T* aElement)
  {
    aElement->~T();
    Give(aElement);
  }

private:
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "an element fits the heap's alignment");
  union Place {
    Place* TheNext;
    alignas(T) unsigned char TheBytes[sizeof(T)];
  };
  enum { PlacesPerSlab = 256 };

#if defined(__SANITIZE_ADDRESS__)
  static void* Take() { return ::operator new(sizeof(T), std::nothrow); }
  static void Give(void* aPlace) { ::operator delete(aPlace); }
#else
  static void* Take()
  {
    if (!TheFree && !Refill())
      return nullptr;
    Place* place = TheFree;
    TheFree = place->TheNext;
    return place;
  }

  static void Give(void* aPlace)
  {
    Place* place = static_cast<Place*>(aPlace);
    place->TheNext = TheFree;
    TheFree = place;
  }

  static bool Refill()
  {
    Place* slab = static_cast<Place*>(::operator new(sizeof(Place) * PlacesPerSlab, std::nothrow));
    if (!slab)
      return false;
    for (int i = PlacesPerSlab - 1; i >= 0; --i)
      Give(&slab[i]);
    return true;
  }

  static inline Place* TheFree = nullptr;
#endif
};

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
    for (int i = n; i < TheArraySize; ++i)
      OrkElementPool<T>::Delete(TheArray[i]);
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
  void CheckSize(int n)
  {
    OrkRequire(n >= 0, "Size >= 0");
    OrkRequire(n <= Kind::MaxSize, Kind::LimitText);
  }

  void Init(int n)
  {
    CheckSize(n);
    TheCapacity = n > InitialCapacity ? n : InitialCapacity;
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
    for (int i = TheArraySize; i < n; ++i) {
      TheArray[i] = OrkElementPool<T>::New();
      OrkRequire(TheArray[i] != nullptr, Kind::ElementText);
      TheArraySize = i + 1;
    }
  }

  // Moves the element pointers to a new heap array of the capacity.
  void MoveTo(int capacity)
  {
    bool first = TheArray == TheInline;
    T** newArr = new (std::nothrow) T*[capacity];
    OrkRequire(newArr != nullptr, first ? Kind::ArrayText : "NewArr");
    for (int i = 0; i < TheArraySize; ++i)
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

  enum { InlineCapacity = 2 };
  T* TheInline[InlineCapacity];
  T** TheArray = TheInline;
  int TheArraySize = 0;
  int TheCapacity = 0;
};

#endif
