// Memory areas that ask the system for huge pages. On a virtual machine each
// page fault and each miss of the address cache costs several microseconds:
// an area of a few megabytes that is filled once and then reached all over
// (a table of a whole database's week projects, the ring of a file written
// behind) then costs one fault and one cache entry per 2 MB instead of 512.
// The pages are only advice: where the system has none to give, the area is
// an ordinary mapping and works the same.
#ifndef ORKHUGEPAGES_H
#define ORKHUGEPAGES_H

#include <cstddef>

class OrkHugePages
{
public:
  static constexpr size_t PageSize = 2 << 20;
  // The smallest area worth a huge page: below it, faulting the small pages
  // one by one costs less than clearing the 2 MB of a huge one.
  static constexpr size_t Worthwhile = PageSize / 4;

  // A zeroed area of at least aBytes, aligned to PageSize; its pages are all
  // there from the start when aPopulate says so. Null when it cannot be had.
  static void* Map(size_t aBytes, bool aPopulate);
  // Gives back an area of Map with the same aBytes.
  static void Unmap(void* aArea, size_t aBytes);

private:
  static size_t Rounded(size_t aBytes) { return (aBytes + PageSize - 1) / PageSize * PageSize; }
};

#endif
