/*
 * Reads a file in blocks of up to BufferSize bytes and hands it out line by line. Eof and NextByte
 * refill the buffer once ThePosition reaches TheFillCount, and a refill that brings nothing counts
 * as the end. ReadLine leaves its line in TheRetBuffer, where the next call overwrites it, so
 * GetLine has to come in between.
 */
#include "OrkInStream.h"

#include "OrkAssert.h"
#include "OrkFileDescr.h"
#include "OrkFiles.h"

#include <new>

OrkInStream::OrkInStream()
{
  TheBuffer = new (std::nothrow) char[BufferSize];
  OrkAssertText(TheBuffer != nullptr, "TheBuffer != NULL");
}

OrkInStream::~OrkInStream()
{
  Close();
  delete[] TheBuffer;
}

bool OrkInStream::Open(const char* aFileName)
{
  Close();
  TheFileName = aFileName;
  TheFile = OrkOpenInputStream(aFileName, TheWhy);
  if (!TheFile)
    return false;
  TheOpenFlag = true;
  LoadBuffer();
  return true;
}

bool OrkInStream::Open(const OrkFileDescr& aFile)
{
  OrkDString path;
  return Open(aFile.GetFileName(path));
}

bool OrkInStream::Close()
{
  TheFileName = "";
  if (!TheOpenFlag)
    return false;
  fclose(TheFile);
  TheFile = nullptr;
  TheOpenFlag = false;
  TheFillCount = 0;
  ThePosition = 0;
  return true;
}

void OrkInStream::LoadBuffer()
{
  TheFillCount = TheOpenFlag ? static_cast<int>(fread(TheBuffer, 1, BufferSize, TheFile)) : 0;
  ThePosition = 0;
}

bool OrkInStream::NextByte(char& aByte)
{
  if (ThePosition >= TheFillCount)
    LoadBuffer();
  if (ThePosition >= TheFillCount)
    return false;
  aByte = TheBuffer[ThePosition++];
  return true;
}

bool OrkInStream::ReadLine()
{
  TheRetBuffer = "";
  // Eof may refill the buffer here, so an empty line is told from the end: "a\n\nb" gives "a", ""
  // and "b", then false.
  if (!TheOpenFlag || Eof())
    return false;
  char byte;
  while (NextByte(byte) && byte != TheLineEnd)
    TheRetBuffer.AppendBytes(&byte, 1);
  return true;
}

bool OrkInStream::Eof()
{
  if (!TheOpenFlag)
    return true;
  if (ThePosition >= TheFillCount)
    LoadBuffer();
  return ThePosition >= TheFillCount;
}

bool OrkInStream::Rewind()
{
  if (!TheOpenFlag)
    return false;
  rewind(TheFile);
  LoadBuffer();
  return true;
}
