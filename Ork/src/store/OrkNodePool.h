// Memory for the nodes of a container that takes many of one size and
// gives them all back at once, again and again: a node given back is kept
// on a free list for the next taker instead of going to the heap. The
// memory goes back to the heap with the pool.
#ifndef ORKNODEPOOL_H
#define ORKNODEPOOL_H

#include <cstddef>
#include <memory_resource>
#include <vector>

class OrkNodePool : public std::pmr::memory_resource
{
public:
  OrkNodePool() = default;
  OrkNodePool(const OrkNodePool&) = delete;
  OrkNodePool& operator=(const OrkNodePool&) = delete;
  ~OrkNodePool() override
  {
    for (void* node : TheTaken)
      ::operator delete(node);
  }

private:
  struct Free
  {
    Free* next;
  };

  // Nodes of one size only: a taker of another size (a container's
  // bookkeeping) is served by the heap.
  void* do_allocate(size_t aBytes, size_t aAlignment) override
  {
    if (aAlignment > alignof(std::max_align_t) || aBytes < sizeof(Free) || (TheSize != 0 && aBytes != TheSize))
      return std::pmr::new_delete_resource()->allocate(aBytes, aAlignment);
    TheSize = aBytes;
    if (TheFree == nullptr) {
      TheTaken.push_back(::operator new(aBytes));
      return TheTaken.back();
    }
    Free* node = TheFree;
    TheFree = node->next;
    return node;
  }

  void do_deallocate(void* aNode, size_t aBytes, size_t aAlignment) override
  {
    if (aBytes != TheSize || aAlignment > alignof(std::max_align_t)) {
      std::pmr::new_delete_resource()->deallocate(aNode, aBytes, aAlignment);
      return;
    }
    TheFree = new (aNode) Free{TheFree};
  }

  bool do_is_equal(const std::pmr::memory_resource& aOther) const noexcept override { return this == &aOther; }

  size_t TheSize = 0;
  Free* TheFree = nullptr;
  // Every node taken from the heap, given back with the pool.
  std::vector<void*> TheTaken;
};

#endif
