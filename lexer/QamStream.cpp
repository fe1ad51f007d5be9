#include "QamStream.h"

#include "OrkAssert.h"
#include "OrkFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

QamStream::~QamStream()
{
  Close();
}

bool QamStream::Open(const char* aName)
{
  Close();
  std::string text;
  return OrkReadInputFile(aName, text, TheWhy) && OpenText(aName, text);
}

// A file too large for the int positions is refused.
bool QamStream::OpenText(const char* aName, const std::string& aText)
{
  Close();
  if (aText.size() >= INT_MAX) {
    TheWhy = strerror(EFBIG);
    return false;
  }
  TheBuffer = static_cast<char*>(malloc(aText.size() + 1));
  OrkAssertText(TheBuffer != nullptr, "TheBuffer");
  memcpy(TheBuffer, aText.data(), aText.size());
  TheSize = static_cast<int>(aText.size());
  TheBuffer[TheSize] = '\0';
  TheCurrentPos = 0;
  TheFileName = aName;
  return true;
}

bool QamStream::Close()
{
  TheFileName = "";
  if (!TheBuffer)
    return false;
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
