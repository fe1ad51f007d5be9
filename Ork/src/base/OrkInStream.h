// A text file read line by line through a buffer. The file is an input a
// user names (OrkOpenInputFile): a regular file, never waited on.
#ifndef ORKINSTREAM_H
#define ORKINSTREAM_H

#include "OrkDString.h"

#include <cstdio>

class OrkFileDescr;

class OrkInStream
{
public:
  enum { BufferSize = 50000 };

  OrkInStream();
  virtual ~OrkInStream();

  // False when the file cannot be read; then WhyNotOpen says why in words.
  bool Open(const char* aFileName);
  bool Open(const OrkFileDescr& aFile);
  bool Close();
  bool IsOpen() const { return TheOpenFlag; }
  void GetFileName(OrkDString& aName) const { aName = TheFileName; }
  const OrkDString& WhyNotOpen() const { return TheWhy; }
  void SetLineEnd(char aLineEnd) { TheLineEnd = aLineEnd; }

  // The next line, without its line end, into the line buffer; false at the
  // end of the file. A last line without line end still counts.
  bool ReadLine();
  void GetLine(OrkDString& aLine) const { aLine = TheRetBuffer; }
  bool Eof();
  bool Rewind();
  void LoadBuffer();

private:
  OrkInStream(const OrkInStream&) = delete;
  OrkInStream& operator=(const OrkInStream&) = delete;

  // The next byte, refilling the buffer when it is used up; false at the end.
  bool NextByte(char& aByte);

  FILE* TheFile = nullptr;
  OrkDString TheFileName;
  OrkDString TheWhy;
  char* TheBuffer = nullptr;
  OrkDString TheRetBuffer;
  int TheFillCount = 0;
  int ThePosition = 0;
  bool TheOpenFlag = false;
  char TheLineEnd = '\n';
};

#endif
