// Writes the buffers of a file on a thread of its own, in the order they are
// handed over, and sends each on to the disk as it goes: the thread waits
// for a buffer's pages to reach the disk after it has written the next one.
// The writer of a large file that it syncs once whole thus neither waits
// for its writes nor, at the sync, for more than the last buffer or two.
//
// A write that fails (a full disk) is noted: the buffers after it are
// dropped, and HasFailed and Finish say so. The file is not owned.
#ifndef ORKWRITEBEHIND_H
#define ORKWRITEBEHIND_H

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class OrkWriteBehind
{
public:
  enum { ChunkSize = 256 << 10 };

  explicit OrkWriteBehind(FILE* aFile);
  OrkWriteBehind(const OrkWriteBehind&) = delete;
  OrkWriteBehind& operator=(const OrkWriteBehind&) = delete;
  // Finishes.
  ~OrkWriteBehind();

  // Takes the first aCount bytes of aBuffer to write and puts an empty
  // buffer of ChunkSize bytes in its place; waits while eight are still on
  // their way.
  void Hand(std::vector<char>& aBuffer, int aCount);
  // Waits until all handed buffers are written; false when any write failed.
  bool Finish();
  bool HasFailed() const { return TheFailed; }

  // Writes the bytes to the file at once: false when it took them only in part.
  static bool WriteOut(FILE* aFile, const char* aBytes, size_t aCount);

private:
  struct Chunk
  {
    std::vector<char> TheBytes;
    int TheCount;
  };

  void Run();
  void Write(const Chunk& aChunk);

  FILE* TheFile;
  std::mutex TheMutex;
  std::condition_variable TheChange;
  std::deque<Chunk> TheQueue;
  std::vector<std::vector<char>> TheFree;
  bool TheFinishing = false;
  std::atomic<bool> TheFailed{false};
  // Where the bytes written end, and where those sent on to the disk began
  // and ended (only the thread uses them).
  long TheWritten = 0;
  long TheSentFrom = 0;
  long TheSentTo = 0;
  std::thread TheThread;
};

#endif
