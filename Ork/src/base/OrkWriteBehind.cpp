#include "OrkWriteBehind.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>

OrkWriteBehind* OrkWriteBehind::Make(FILE* aFile)
{
  void* chunks = mmap(nullptr, MappingSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
  if (chunks == MAP_FAILED)
    return nullptr;
  return new OrkWriteBehind(aFile, static_cast<char*>(chunks));
}

OrkWriteBehind::OrkWriteBehind(FILE* aFile, char* aChunks)
    : TheFile(aFile), TheChunks(aChunks), TheThread(&OrkWriteBehind::Run, this)
{
}

OrkWriteBehind::~OrkWriteBehind()
{
  Finish();
  munmap(TheChunks, MappingSize);
}

bool OrkWriteBehind::WriteOut(FILE* aFile, const char* aBytes, size_t aCount)
{
  // Flushed at once, so that a full disk shows here and not only at the close.
  return fwrite(aBytes, 1, aCount, aFile) == aCount && fflush(aFile) == 0;
}

char* OrkWriteBehind::Hand(int aCount)
{
  std::unique_lock<std::mutex> lock(TheMutex);
  // The chunk after the one filled must be free.
  TheChange.wait(lock, [this] { return TheQueued + 2 <= Chunks; });
  TheCounts[TheFilled] = aCount;
  TheQueued++;
  TheFilled = (TheFilled + 1) % Chunks;
  TheChange.notify_all();
  return Chunk(TheFilled);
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
    TheChange.wait(lock, [this] { return TheQueued > 0 || TheFinishing; });
    if (TheQueued == 0)
      return;
    // The chunk stays counted while it is written: Hand leaves it alone.
    int oldest = (TheFilled - TheQueued + Chunks) % Chunks;
    int count = TheCounts[oldest];
    lock.unlock();
    Write(Chunk(oldest), count);
    lock.lock();
    TheQueued--;
    TheChange.notify_all();
  }
}

// Only starts the chunk's writes to the disk and waits for the chunk before:
// the writer's own sync still says whether they worked.
void OrkWriteBehind::Write(const char* aBytes, int aCount)
{
  if (TheFailed)
    return;
  if (!WriteOut(TheFile, aBytes, static_cast<size_t>(aCount))) {
    TheError = errno;
    TheFailed = true;
    return;
  }
  int descriptor = fileno(TheFile);
  long from = TheWritten;
  TheWritten += aCount;
  sync_file_range(descriptor, from, TheWritten - from, SYNC_FILE_RANGE_WRITE);
  if (TheSentTo > TheSentFrom)
    sync_file_range(descriptor, TheSentFrom, TheSentTo - TheSentFrom,
                    SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
  TheSentFrom = from;
  TheSentTo = TheWritten;
}
