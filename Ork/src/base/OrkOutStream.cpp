#include "OrkOutStream.h"

#include "OrkAssert.h"
#include "OrkFileDescr.h"
#include "OrkInStream.h"

#include <fcntl.h>

#include <algorithm>
#include <cstdarg>
#include <cstring>
#include <new>

OrkOutStream::OrkOutStream()
{
  TheBuffer = new (std::nothrow) char[BufferSize];
  OrkAssertText(TheBuffer != nullptr, "TheBuffer != NULL");
}

OrkOutStream::~OrkOutStream()
{
  Close();
  delete[] TheBuffer;
}

bool OrkOutStream::Open(const char* aFileName)
{
  Close();
  TheFileName = aFileName;
  TheFile = fopen(aFileName, "w");
  if (!TheFile)
    return false;
  TheOpenFlag = true;
  TheFailedFlag = false;
  TheWriteBehind = false;
  TheBufferPosition = 0;
  TheWritten = 0;
  TheWrittenBehind = 0;
  return true;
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
  StoreBuffer();
  // The system may only now find that the data cannot be kept.
  if (fclose(TheFile) != 0)
    TheFailedFlag = true;
  TheFile = nullptr;
  TheOpenFlag = false;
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
  while (aCount > 0) {
    if (TheBufferPosition >= BufferSize)
      StoreBuffer();
    int room = std::min(aCount, BufferSize - TheBufferPosition);
    memcpy(TheBuffer + TheBufferPosition, aBytes, room);
    TheBufferPosition += room;
    aBytes += room;
    aCount -= room;
  }
}

void OrkOutStream::StoreBuffer()
{
  if (CanWrite() && TheBufferPosition > 0) {
    // Flushed at once, so that a full disk shows here and not only at the close.
    size_t count = fwrite(TheBuffer, 1, TheBufferPosition, TheFile);
    if (count != static_cast<size_t>(TheBufferPosition) || fflush(TheFile) != 0)
      TheFailedFlag = true;
    TheWritten += static_cast<long>(count);
    if (TheWriteBehind)
      WriteBehind();
  }
  TheBufferPosition = 0;
}

// Only starts the writes: the writer's sync still says whether they worked.
void OrkOutStream::WriteBehind()
{
  const long step = 4 << 20;
  if (TheWritten - TheWrittenBehind < step)
    return;
  sync_file_range(fileno(TheFile), TheWrittenBehind, TheWritten - TheWrittenBehind, SYNC_FILE_RANGE_WRITE);
  TheWrittenBehind = TheWritten;
}
