/*
 * Reads a file into one buffer and answers questions about it by position or by line. Open fills
 * TheBuffer and TheSize, on which the other methods work until Close; TheStream stays open just as
 * long.
 */
#include "QamStream.h"

#include "OrkAssert.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

QamStream::~QamStream()
{
  Close();
}

bool QamStream::Open(const char* aName)
{
  // Lets a former file go first, so a failed Open leaves nothing of it behind.
  Close();
  TheReadError = 0;
  TheStream = fopen(aName, "r");
  if (!TheStream)
    return false;
  struct stat info;
  // A file too large for the int positions is refused like one that cannot be measured.
  if (fstat(fileno(TheStream), &info) != 0 || info.st_size >= INT_MAX) {
    OrkOsError("fstat");
    fclose(TheStream);
    TheStream = nullptr;
    return false;
  }
  TheBuffer = static_cast<char*>(malloc(info.st_size + 1));
  OrkAssertText(TheBuffer != nullptr, "TheBuffer");
  TheSize = static_cast<int>(fread(TheBuffer, 1, info.st_size, TheStream));
  if (ferror(TheStream)) {
    // Kept before free and fclose, which may change errno.
    TheReadError = errno;
    free(TheBuffer);
    TheBuffer = nullptr;
    TheSize = 0;
    fclose(TheStream);
    TheStream = nullptr;
    return false;
  }
  TheBuffer[TheSize] = '\0';
  TheCurrentPos = 0;
  TheFileName = aName;
  return true;
}

bool QamStream::Close()
{
  TheFileName = "";
  // TheBuffer tells whether a file is held, so a second Close returns false and frees nothing.
  if (!TheBuffer)
    return false;
  fclose(TheStream);
  TheStream = nullptr;
  free(TheBuffer);
  TheBuffer = nullptr;
  TheCurrentPos = 0;
  TheSize = 0;
  return true;
}

void QamStream::Text(long aFrom, long aTo, OrkDString& aOut) const
{
  OrkAssertText(aFrom >= 0 && aFrom <= aTo && aTo <= TheSize, "0 <= aFrom <= aTo <= TheSize");
  aOut = "";
  aOut.AppendBytes(TheBuffer + aFrom, static_cast<int>(aTo - aFrom));
}

int QamStream::LineNumber(long aPosition) const
{
  long end = aPosition < 0 ? TheCurrentPos : aPosition;
  if (end > TheSize)
    end = TheSize;
  int line = 1;
  for (long i = 0; i < end; i++)
    if (TheBuffer[i] == '\n')
      line++;
  return line;
}

bool QamStream::GetLineText(int aLine, OrkDString& aText) const
{
  aText = "";
  if (aLine < 1)
    return false;
  int start = 0;
  for (int line = 1; line < aLine; line++) {
    while (start < TheSize && TheBuffer[start] != '\n')
      start++;
    if (start >= TheSize)
      return false;
    start++;
  }
  int end = start;
  while (end < TheSize && TheBuffer[end] != '\n')
    end++;
  aText.AppendBytes(TheBuffer + start, end - start);
  return true;
}
