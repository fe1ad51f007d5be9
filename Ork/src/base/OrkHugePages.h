// Memory areas that ask the system for huge pages. On a virtual machine each
// page fault and each miss of the address cache costs several microseconds:
// an area of a few megabytes that is filled once and then reached all over
// (the ring of a file written behind) then costs one fault and one cache entry per 2 MB instead of 512.
// The pages are only advice: where the system has none to give, the area is
// an ordinary mapping and works the same.
#ifndef ORKHUGEPAGES_H
#define ORKHUGEPAGES_H

#include <cstddef>

class OrkHugePages
{
public:
  static constexpr size_t PageSize = 2 << 20;

  // A zeroed area of at least aBytes, aligned to PageSize; its pages are all
  // there from the start when aPopulate says so. Null when it cannot be had.
  static void* Map(size_t aBytes, bool aPopulate);
  // Gives back an area of Map with the same aBytes.
  static void Unmap(void* aArea, size_t aBytes);

private:
  static size_t Rounded(size_t aBytes) { return (aBytes + PageSize - 1) / PageSize * PageSize; }
};

#endif
