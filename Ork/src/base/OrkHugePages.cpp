#include "OrkHugePages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

void* OrkHugePages::Map(size_t aBytes, bool aPopulate)
{
  size_t size = Rounded(aBytes);
  // A huge page must start on its own boundary: mapped a page larger, the
  // area is cut down to one that does.
  size_t room = size + PageSize;
  void* mapped = mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED)
    return nullptr;
  auto start = reinterpret_cast<uintptr_t>(mapped);
  uintptr_t aligned = (start + PageSize - 1) & ~(PageSize - 1);
  if (aligned > start)
    munmap(mapped, aligned - start);
  if (start + room > aligned + size)
    munmap(reinterpret_cast<void*>(aligned + size), start + room - (aligned + size));
  auto* area = reinterpret_cast<char*>(aligned);
  madvise(area, size, MADV_HUGEPAGE);
  if (aPopulate) {
#ifdef MADV_POPULATE_WRITE
    if (madvise(area, size, MADV_POPULATE_WRITE) == 0)
      return area;
#endif
    // A system without it: each page is touched instead.
    long page = sysconf(_SC_PAGESIZE);
    for (size_t at = 0; at < size; at += static_cast<size_t>(page))
      area[at] = 0;
  }
  return area;
}

void OrkHugePages::Unmap(void* aArea, size_t aBytes)
{
  if (aArea != nullptr)
    munmap(aArea, Rounded(aBytes));
}
