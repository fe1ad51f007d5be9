// A text file written through a buffer. A write that the system takes only
// in part (a full disk) marks the stream failed: later writes are dropped and
// Close answers false, so that the caller can report the loss.
#ifndef ORKOUTSTREAM_H
#define ORKOUTSTREAM_H

#include "OrkDString.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

class OrkFileDescr;
class OrkInStream;
class OrkWriteBehind;

class OrkOutStream
{
public:
  enum { BufferSize = 50000 };

  OrkOutStream();
  virtual ~OrkOutStream();

  // Opens an output under the output rules (OrkOpenOutputStream); the
  // writers of whole files open their new file beside the target here.
  bool Open(const char* aFileName);
  bool Open(const OrkFileDescr& aFile);
  // Writes out what waits in the buffer and closes; false when the stream
  // was not open or any write failed, with errno telling why the first
  // failed write failed.
  bool Close();
  bool IsOpen() const { return TheOpenFlag; }
  bool HasFailed() const { return TheFailedFlag; }
  void GetFileName(OrkDString& aName) const { aName = TheFileName; }
  void SetLineEnd(char aLineEnd) { TheLineEnd = aLineEnd; }

  // For a large file that its writer syncs once it is whole: from then on
  // the buffer is larger, written out by a thread of its own and sent
  // on to the disk as it goes (see OrkWriteBehind), so that neither the
  // writes nor the sync hold up the writer for long.
  void SetWriteBehind();

  bool PutLine(const OrkDString& aLine);
  // Inline, so that the length of a literal is known when compiled: a dump
  // puts a few dozen pieces per record.
  bool Put(const char* aText) { return Put(aText, static_cast<int>(strlen(aText))); }
  bool Put(const char* aBytes, int aCount)
  {
    if (!TheOpenFlag)
      return false;
    AddBytes(aBytes, aCount);
    return !TheFailedFlag;
  }
  // Room for aCount more bytes at the end of the buffer, what waits written
  // out first when the buffer is short of it; null when the stream takes no
  // more or the count exceeds the buffer. The caller fills what it uses of
  // the room and then counts it with Used: a line is copied in one run.
  char* Room(int aCount)
  {
    if (aCount > TheCapacity - TheBufferPosition)
      StoreBuffer();
    return CanWrite() && aCount <= TheCapacity - TheBufferPosition ? TheBuffer + TheBufferPosition : nullptr;
  }
  void Used(int aCount) { TheBufferPosition += aCount; }
  bool Printf(const char* aFormat, ...) ORK_PRINTF(2, 3);
  void PutStream(OrkInStream& aIn);

  void AddToBuffer(const char* aText);
  void StoreBuffer();

private:
  // Takes the opened file (none when the open failed).
  bool OpenWith(const char* aFileName, FILE* aFile);
  OrkOutStream(const OrkOutStream&) = delete;
  OrkOutStream& operator=(const OrkOutStream&) = delete;

  void AddBytes(const char* aBytes, int aCount)
  {
    if (aCount > 0 && aCount <= TheCapacity - TheBufferPosition && CanWrite()) {
      memcpy(TheBuffer + TheBufferPosition, aBytes, aCount);
      TheBufferPosition += aCount;
    } else {
      AddInPieces(aBytes, aCount);
    }
  }
  void AddInPieces(const char* aBytes, int aCount);
  // Marks the stream failed; the first failure's errno is kept.
  void Failed(int aError);
  bool CanWrite() const { return TheOpenFlag && !TheFailedFlag; }
  void UseOwnBuffer();

  FILE* TheFile = nullptr;
  OrkDString TheFileName;
  // The buffer's bytes, or while writing behind the writer's chunk being
  // filled: TheBuffer points at them, TheCapacity is their count.
  std::vector<char> TheBytes;
  char* TheBuffer = nullptr;
  int TheCapacity = 0;
  int TheBufferPosition = 0;
  bool TheOpenFlag = false;
  bool TheFailedFlag = false;
  // The errno of the first failed write.
  int TheError = 0;
  // While writing behind: the writer the full buffers go to.
  std::unique_ptr<OrkWriteBehind> TheBehind;
  char TheLineEnd = '\n';
};

#endif
