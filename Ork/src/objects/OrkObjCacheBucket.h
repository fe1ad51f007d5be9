// The storage that the references of every object cache are taken from.
// References come and go by the hundred thousand as objects are loaded and
// dropped; a bucket holds many at a time, and a freed place is taken again
// by the next reference instead of going back to the allocator. The places
// of a thread are its own; buckets are never given back while the program runs.
#ifndef ORKOBJCACHEBUCKET_H
#define ORKOBJCACHEBUCKET_H

#include <cstddef>

class OrkObjCacheBucket
{
public:
  OrkObjCacheBucket() = delete;
  OrkObjCacheBucket(const OrkObjCacheBucket&) = delete;
  OrkObjCacheBucket& operator=(const OrkObjCacheBucket&) = delete;

  enum { NumberOfSlots = 1024 };
  // The largest place a bucket hands out.
  static const size_t SlotSize = 96;

  // A place of aSize bytes (at most SlotSize).
  static void* Take(size_t aSize);
  // Gives back a place that Take handed out.
  static void Give(void* aPlace);
};

#endif
