// Writes the buffers of a file on a thread of its own, in the order they are
// handed over, and sends each on to the disk as it goes: the thread waits
// for a buffer's pages to reach the disk after it has written the next one.
// The writer of a large file that it syncs once whole thus neither waits
// for its writes nor, at the sync, for more than the last buffers.
//
// The buffers are a ring of chunks in one mapping whose pages are all there
// from the start: filling them costs no page faults.
//
// A write that fails (a full disk) is noted: the buffers after it are
// dropped, and HasFailed and Finish say so. The file is not owned.
#ifndef ORKWRITEBEHIND_H
#define ORKWRITEBEHIND_H

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

class OrkWriteBehind
{
public:
  static constexpr int ChunkSize = 256 << 10;

  // Null when the chunks cannot be had.
  static OrkWriteBehind* Make(FILE* aFile);
  OrkWriteBehind(const OrkWriteBehind&) = delete;
  OrkWriteBehind& operator=(const OrkWriteBehind&) = delete;
  // Finishes.
  ~OrkWriteBehind();

  // The chunk to fill first, of ChunkSize bytes.
  char* First() { return Chunk(0); }
  // Takes the first aCount bytes of the chunk being filled to write and
  // returns the next one to fill; waits while all others are on their way.
  char* Hand(int aCount);
  // Waits until all handed chunks are written; false when any write failed.
  bool Finish();
  bool HasFailed() const { return TheFailed; }
  // The errno of the failed write, once HasFailed.
  int Error() const { return TheError; }

  // Writes the bytes to the file at once: false when it took them only in part.
  static bool WriteOut(FILE* aFile, const char* aBytes, size_t aCount);

private:
  // Three quarters of a megabyte: the writer may fall behind while it waits
  // for the disk or for a processor. A dump took no less time through a ring
  // of one or of two megabytes, which held that much more at its peak, and
  // more processor time through chunks of half the size (twice the handovers).
  static constexpr int Chunks = 3;
  static constexpr size_t MappingSize = static_cast<size_t>(ChunkSize) * Chunks;

  OrkWriteBehind(FILE* aFile, char* aChunks);
  char* Chunk(int aIndex) const { return TheChunks + static_cast<size_t>(aIndex) * ChunkSize; }
  void Run();
  void Write(const char* aBytes, int aCount);

  FILE* TheFile;
  char* TheChunks;
  std::mutex TheMutex;
  std::condition_variable TheChange;
  // The chunk being filled; the handed ones that wait or are being written
  // precede it in the ring, the oldest first, with their byte counts.
  int TheFilled = 0;
  int TheQueued = 0;
  int TheCounts[Chunks] = {};
  bool TheFinishing = false;
  std::atomic<bool> TheFailed{false};
  std::atomic<int> TheError{0};
  // Where the bytes written end, and where those sent on to the disk began
  // and ended (only the thread uses them).
  long TheWritten = 0;
  long TheSentFrom = 0;
  long TheSentTo = 0;
  std::thread TheThread;
};

#endif
