/*
 * Collects output in a buffer and writes it out when room runs short or at Close. AddBytes copies
 * what fits and leaves the rest to AddInPieces, which empties the buffer through StoreBuffer as it
 * goes. StoreBuffer writes to the file or, after SetWriteBehind, hands the bytes to the writer and
 * goes on in the buffer that Hand returns. After the first failure further bytes are dropped, and
 * Close reports it.
 */
#include "OrkOutStream.h"

#include "OrkFileDescr.h"
#include "OrkInStream.h"
#include "OrkOutputFile.h"
#include "OrkWriteBehind.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>

OrkOutStream::OrkOutStream()
{
  UseOwnBuffer();
}

OrkOutStream::~OrkOutStream()
{
  Close();
}

void OrkOutStream::UseOwnBuffer()
{
  TheBytes.resize(BufferSize);
  TheBuffer = TheBytes.data();
  TheCapacity = BufferSize;
}

bool OrkOutStream::Open(const char* aFileName)
{
  Close();
  return OpenWith(aFileName, OrkOpenOutputStream(aFileName, false));
}

bool OrkOutStream::OpenWith(const char* aFileName, FILE* aFile)
{
  TheFileName = aFileName;
  TheFile = aFile;
  if (!TheFile)
    return false;
  TheOpenFlag = true;
  TheFailedFlag = false;
  TheError = 0;
  TheBufferPosition = 0;
  UseOwnBuffer();
  return true;
}

// Without the writer's chunks the stream writes as before.
void OrkOutStream::SetWriteBehind()
{
  static_assert(static_cast<int>(BufferSize) <= OrkWriteBehind::ChunkSize, "what waits in the buffer fits a chunk");
  if (!TheOpenFlag || TheBehind)
    return;
  TheBehind.reset(OrkWriteBehind::Make(TheFile));
  if (!TheBehind)
    return;
  char* first = TheBehind->First();
  // Bytes put before the switch move along and TheBufferPosition stays: 120 waiting bytes become
  // the first 120 of the chunk.
  memcpy(first, TheBuffer, TheBufferPosition);
  TheBuffer = first;
  TheCapacity = OrkWriteBehind::ChunkSize;
}

bool OrkOutStream::Open(const OrkFileDescr& aFile)
{
  OrkDString path;
  return Open(aFile.GetFileName(path));
}

bool OrkOutStream::Close()
{
  TheFileName = "";
  if (!TheOpenFlag)
    return false;
  // The last bytes must be handed over before Finish, and the writer must be done with TheFile
  // before fclose.
  StoreBuffer();
  if (TheBehind && !TheBehind->Finish())
    Failed(TheBehind->Error());
  TheBehind.reset();
  // TheBuffer still points at a chunk of the writer just released.
  UseOwnBuffer();
  // The system may only now find that the data cannot be kept.
  if (fclose(TheFile) != 0)
    Failed(errno);
  TheFile = nullptr;
  TheOpenFlag = false;
  // Set last, since the calls above may have changed errno.
  if (TheFailedFlag)
    errno = TheError;
  return !TheFailedFlag;
}

bool OrkOutStream::PutLine(const OrkDString& aLine)
{
  if (!TheOpenFlag)
    return false;
  AddBytes(aLine, aLine.Length());
  AddBytes(&TheLineEnd, 1);
  return !TheFailedFlag;
}

bool OrkOutStream::Printf(const char* aFormat, ...)
{
  if (!TheOpenFlag)
    return false;
  OrkDString text;
  va_list args;
  va_start(args, aFormat);
  text.AppendVFormat(aFormat, args);
  va_end(args);
  AddBytes(text, text.Length());
  return !TheFailedFlag;
}

void OrkOutStream::PutStream(OrkInStream& aIn)
{
  OrkDString line;
  // Line ends of the input become this stream's own, and a last line without one gets one.
  while (aIn.ReadLine()) {
    aIn.GetLine(line);
    PutLine(line);
  }
}

void OrkOutStream::AddToBuffer(const char* aText)
{
  AddBytes(aText, static_cast<int>(strlen(aText)));
}

void OrkOutStream::AddInPieces(const char* aBytes, int aCount)
{
  if (!CanWrite())
    return;
  // With 49990 of 50000 bytes used, 30 more go in as 10, then StoreBuffer empties the buffer, then
  // 20.
  while (aCount > 0) {
    if (TheBufferPosition >= TheCapacity)
      StoreBuffer();
    int room = std::min(aCount, TheCapacity - TheBufferPosition);
    memcpy(TheBuffer + TheBufferPosition, aBytes, room);
    TheBufferPosition += room;
    aBytes += room;
    aCount -= room;
  }
}

void OrkOutStream::Failed(int aError)
{
  if (!TheFailedFlag)
    TheError = aError;
  TheFailedFlag = true;
}

void OrkOutStream::StoreBuffer()
{
  if (CanWrite() && TheBufferPosition > 0) {
    if (TheBehind) {
      TheBuffer = TheBehind->Hand(TheBufferPosition);
      if (TheBehind->HasFailed())
        Failed(TheBehind->Error());
    } else if (!OrkWriteBehind::WriteOut(TheFile, TheBuffer, TheBufferPosition)) {
      Failed(errno);
    }
  }
  // Reset after a failure too: otherwise the loop in AddInPieces would find no room and never end.
  TheBufferPosition = 0;
}
