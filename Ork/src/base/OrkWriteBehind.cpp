#include "OrkWriteBehind.h"

#include <fcntl.h>

#include <utility>

namespace {
// Two megabytes on their way: the writer falls behind while it waits for
// the disk or for a processor, and a new buffer is made only when it does.
const size_t TheMaxQueued = 8;
} // namespace

OrkWriteBehind::OrkWriteBehind(FILE* aFile) : TheFile(aFile), TheThread(&OrkWriteBehind::Run, this) {}

OrkWriteBehind::~OrkWriteBehind()
{
  Finish();
}

bool OrkWriteBehind::WriteOut(FILE* aFile, const char* aBytes, size_t aCount)
{
  // Flushed at once, so that a full disk shows here and not only at the close.
  return fwrite(aBytes, 1, aCount, aFile) == aCount && fflush(aFile) == 0;
}

void OrkWriteBehind::Hand(std::vector<char>& aBuffer, int aCount)
{
  std::unique_lock<std::mutex> lock(TheMutex);
  TheChange.wait(lock, [this] { return TheQueue.size() < TheMaxQueued; });
  std::vector<char> empty;
  if (!TheFree.empty()) {
    empty = std::move(TheFree.back());
    TheFree.pop_back();
  }
  empty.resize(ChunkSize);
  TheQueue.push_back(Chunk{std::move(aBuffer), aCount});
  aBuffer = std::move(empty);
  TheChange.notify_all();
}

bool OrkWriteBehind::Finish()
{
  {
    std::lock_guard<std::mutex> lock(TheMutex);
    TheFinishing = true;
    TheChange.notify_all();
  }
  if (TheThread.joinable())
    TheThread.join();
  return !TheFailed;
}

void OrkWriteBehind::Run()
{
  std::unique_lock<std::mutex> lock(TheMutex);
  for (;;) {
    TheChange.wait(lock, [this] { return !TheQueue.empty() || TheFinishing; });
    if (TheQueue.empty())
      return;
    // The chunk stays queued while it is written: Hand counts it.
    lock.unlock();
    Write(TheQueue.front());
    lock.lock();
    TheFree.push_back(std::move(TheQueue.front().TheBytes));
    TheQueue.pop_front();
    TheChange.notify_all();
  }
}

// Only starts the chunk's writes to the disk and waits for the chunk before:
// the writer's own sync still says whether they worked.
void OrkWriteBehind::Write(const Chunk& aChunk)
{
  if (TheFailed)
    return;
  if (!WriteOut(TheFile, aChunk.TheBytes.data(), static_cast<size_t>(aChunk.TheCount))) {
    TheFailed = true;
    return;
  }
  int descriptor = fileno(TheFile);
  long from = TheWritten;
  TheWritten += aChunk.TheCount;
  sync_file_range(descriptor, from, TheWritten - from, SYNC_FILE_RANGE_WRITE);
  if (TheSentTo > TheSentFrom)
    sync_file_range(descriptor, TheSentFrom, TheSentTo - TheSentFrom,
                    SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
  TheSentFrom = from;
  TheSentTo = TheWritten;
}
