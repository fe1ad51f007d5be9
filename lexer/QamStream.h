// A whole text file held in memory, with byte access, positioning and the
// line lookups that error messages need.
#ifndef QAMSTREAM_H
#define QAMSTREAM_H

#include "OrkAssert.h"
#include "OrkDString.h"

#include <cstdio>

class QamStream
{
public:
  QamStream() = default;
  ~QamStream();

  // False when the file cannot be opened, or read whole (ReadError then
  // says the system's error of the read: a file cut short by a failed read
  // is no file to parse).
  bool Open(const char* aName);
  int ReadError() const { return TheReadError; }
  bool Close();
  void GetFileName(OrkDString& aName) const { aName = TheFileName; }

  // The byte at the position, sign-extended, and the position advances. The
  // lexer asks for every byte several times: this is inline.
  bool GetByte(int& aByte)
  {
    OrkAssertText(TheBuffer != nullptr, "TheBuffer");
    if (TheCurrentPos >= TheSize)
      return false;
    aByte = static_cast<signed char>(TheBuffer[TheCurrentPos++]);
    return true;
  }
  // The bytes from aFrom to aTo.
  void Text(long aFrom, long aTo, OrkDString& aOut) const;
  long GetPosition() const { return TheCurrentPos; }
  bool SetPosition(long aPosition)
  {
    OrkAssertText(TheBuffer != nullptr, "TheBuffer");
    OrkAssertText(aPosition >= 0 && aPosition <= TheSize, "TheCurrentPos >= 0 && TheCurrentPos <= TheSize");
    TheCurrentPos = static_cast<int>(aPosition);
    return true;
  }

  // 1 plus the newlines before the position; a negative position stands for
  // the current one.
  int LineNumber(long aPosition) const;
  bool GetLineText(int aLine, OrkDString& aText) const;
  bool Eof() const { return TheCurrentPos == TheSize; }
  long Size() const { return TheSize; }

private:
  QamStream(const QamStream&) = delete;
  QamStream& operator=(const QamStream&) = delete;

  FILE* TheStream = nullptr;
  int TheCurrentPos = 0;
  char* TheBuffer = nullptr;
  int TheSize = 0;
  int TheReadError = 0;
  OrkDString TheFileName;
};

#endif
