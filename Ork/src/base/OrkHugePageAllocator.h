// An allocator for a container that grows large and is then reached at
// random (see OrkHugePages): what is Worthwhile goes to huge pages, smaller
// blocks come from the heap as usual.
#ifndef ORKHUGEPAGEALLOCATOR_H
#define ORKHUGEPAGEALLOCATOR_H

#include "OrkHugePages.h"

#include <new>

template <class T>
class OrkHugePageAllocator
{
public:
  using value_type = T;

  OrkHugePageAllocator() = default;
  template <class U>
  OrkHugePageAllocator(const OrkHugePageAllocator<U>&) noexcept
  {
  }

  T* allocate(size_t aCount)
  {
    size_t bytes = aCount * sizeof(T);
    if (bytes < OrkHugePages::Worthwhile)
      return static_cast<T*>(::operator new(bytes));
    void* area = OrkHugePages::Map(bytes, false);
    if (area == nullptr)
      throw std::bad_alloc();
    return static_cast<T*>(area);
  }

  void deallocate(T* aPlace, size_t aCount) noexcept
  {
    size_t bytes = aCount * sizeof(T);
    if (bytes < OrkHugePages::Worthwhile)
      ::operator delete(aPlace);
    else
      OrkHugePages::Unmap(aPlace, bytes);
  }

  template <class U>
  bool operator==(const OrkHugePageAllocator<U>&) const noexcept
  {
    return true;
  }
  template <class U>
  bool operator!=(const OrkHugePageAllocator<U>&) const noexcept
  {
    return false;
  }
};

#endif
