/*
 * Lays written bytes over a file that stays unchanged. Put stores them in ThePages, keyed by
 * address divided by PageSize, with a bit for each byte written. Get builds its answer in layers:
 * bytes of the file below up to TheCutAt, zeros after that, then the written bytes on top. TheSize
 * is the length callers see and moves apart from the file below. Close, Abort and Discard all drop
 * the pages.
 */
#include "OrkOverlayFile.h"

#include <algorithm>
#include <cstring>

OrkOverlayFile::OrkOverlayFile(OrkBinFile* aBelow)
  : TheBelow(aBelow), TheSize(aBelow->Size()), TheCutAt(aBelow->Size())
{
}

OrkOverlayFile::~OrkOverlayFile()
{
  OrkOverlayFile::Discard();
}

// Open and Create are refused, as the file below is handed over already open.
bool OrkOverlayFile::Open(const char*, OrkOpenModes)
{
  return false;
}

bool OrkOverlayFile::Create(const char*)
{
  return false;
}

bool OrkOverlayFile::Exists(const char* aPath)
{
  return TheBelow->Exists(aPath);
}

bool OrkOverlayFile::Close()
{
  return Discard();
}

bool OrkOverlayFile::Abort()
{
  return Discard();
}

bool OrkOverlayFile::Discard()
{
  ThePages.clear();
  return TheBelow->Discard();
}

void OrkOverlayFile::FileName(OrkDString& aName)
{
  TheBelow->FileName(aName);
}

bool OrkOverlayFile::IsOpen()
{
  return TheBelow->IsOpen();
}

bool OrkOverlayFile::Put(long aAddress, const void* aData, int aLength)
{
  if (!IsOpen() || aAddress < 0 || aLength < 0)
    return false;
  const unsigned char* bytes = static_cast<const unsigned char*>(aData);
  for (long at = aAddress; at < aAddress + aLength;) {
    // Creates the page if it is missing. A put of 20 bytes at 500 sets 12 bytes in page 0 and 8 in
    // page 1.
    Page& page = ThePages[at / PageSize];
    long offset = at % PageSize;
    long count = std::min<long>(PageSize - offset, aAddress + aLength - at);
    memcpy(page.Bytes.data() + offset, bytes + (at - aAddress), count);
    for (long i = offset; i < offset + count; i++)
      page.Written.set(i);
    at += count;
  }
  // A put may start past the end; the gap then reads as zeros.
  TheSize = std::max(TheSize, aAddress + aLength);
  return true;
}

bool OrkOverlayFile::Get(long aAddress, void* aData, int aLength)
{
  if (!IsOpen() || aAddress < 0 || aLength < 0 || aAddress + aLength > TheSize)
    return false;
  unsigned char* bytes = static_cast<unsigned char*>(aData);
  // How many of the bytes asked for come from below: with TheCutAt 1000, 300 bytes at 900 take 100
  // from below and 200 zeros.
  long below = std::clamp(TheCutAt - aAddress, 0L, static_cast<long>(aLength));
  if (below > 0 && !TheBelow->Get(aAddress, bytes, static_cast<int>(below)))
    return false;
  memset(bytes + below, 0, aLength - below);
  long end = aAddress + aLength;
  for (auto page = ThePages.lower_bound(aAddress / PageSize); page != ThePages.end() && page->first * PageSize < end;
       ++page) {
    long start = page->first * PageSize;
    for (long at = std::max(start, aAddress); at < std::min(start + PageSize, end); at++) {
      // The bit tells a written zero from a byte never written, which must keep what the lower
      // layers gave.
      if (page->second.Written.test(at - start))
        bytes[at - aAddress] = page->second.Bytes[at - start];
    }
  }
  return true;
}

const unsigned char* OrkOverlayFile::View(long aAddress, int aLength)
{
  // One buffer serves all views, so the next View overwrites the last. A negative length becomes
  // an empty buffer here and is refused by Get.
  TheView.resize(std::max(aLength, 0));
  return Get(aAddress, TheView.data(), aLength) ? TheView.data() : nullptr;
}

// The pages past the new end go, and so do the bytes of the file below.
bool OrkOverlayFile::Truncate(long aLength)
{
  if (!IsOpen() || aLength < 0)
    return false;
  for (auto page = ThePages.lower_bound(aLength / PageSize); page != ThePages.end();) {
    long start = page->first * PageSize;
    // Clears the bits past the end, or old writes would show again if the file grew later.
    for (long at = std::max(start, aLength); at < start + PageSize; at++)
      page->second.Written.reset(at - start);
    page = page->second.Written.none() ? ThePages.erase(page) : std::next(page);
  }
  TheSize = aLength;
  // Never moves up: after a cut to 100 and a growth to 500, bytes 100 to 499 read as zeros, not as
  // the old bytes below.
  TheCutAt = std::min(TheCutAt, aLength);
  return true;
}
