/*
 * Keeps the content of a file in TheBuffer between open and close. Open fills the buffer through
 * the OrkBinFile calls; Put, Get, View and Truncate then work on the buffer and need TheOpenFlag
 * set. Changes raise TheMemChangedFlag, and Close writes the buffer out when it is raised, while
 * Abort and Discard drop it. Calls that must reach the disk name OrkBinFile explicitly, since the
 * plain names would come back to the buffer.
 */
#include "OrkMemBinFile.h"

#include "OrkAssert.h"
#include "OrkFiles.h"
#include "OrkUtil.h"

#include <climits>
#include <cstdio>
#include <cstring>

OrkMemBinFile::OrkMemBinFile() : TheMemChangedFlag(false), TheOpenFlag(false) {}

OrkMemBinFile::~OrkMemBinFile()
{
  // Named with its class, as a destructor cannot dispatch to a further derived Close. Changes
  // still pending are written here, but a failure goes unseen, so call Close where the result
  // matters.
  OrkMemBinFile::Close();
}

bool OrkMemBinFile::ReadWhole()
{
  // The base Size is needed: the own one asserts TheOpenFlag, which is not yet set. The limit
  // below keeps lengths within the int that the buffer counts in.
  long size = OrkBinFile::Size();
  OrkAssertMsg(size >= 0 && size < INT_MAX, "OrkMemBinFile: file too large for memory");
  unsigned char chunk[ChunkSize];
  for (long done = 0; done < size; done += ChunkSize) {
    // The last chunk takes what is left: 20000 bytes are read as 8192, 8192 and 3616.
    int length = size - done < ChunkSize ? static_cast<int>(size - done) : ChunkSize;
    OrkAssertMsg(OrkBinFile::Get(done, chunk, length), "OrkMemBinFile: cannot read file");
    TheBuffer.Append(chunk, length);
  }
  return true;
}

template <class Writer>
bool OrkMemBinFile::WriteChunks(Writer aWrite)
{
  for (int done = 0; done < TheBuffer.Size(); done += ChunkSize) {
    int length = TheBuffer.Size() - done < ChunkSize ? TheBuffer.Size() - done : ChunkSize;
    if (!aWrite(done, TheBuffer.Data() + done, length))
      return false;
  }
  return true;
}

// The new contents go to a file beside the old one, which replaces it in one
// step (OrkWriteWhole): a crash while writing leaves the old file whole.
// Where no file can be made beside it, the old file is overwritten in place.
bool OrkMemBinFile::WriteWhole()
{
  OrkDString name, why;
  FileName(name);
  int replaced = OrkWriteWhole(name, OrkUtilDataFileMode(), OrkWholeFilePlace::Replace, OrkWholeFileRule::OwnFile,
                               [this](const char*, int aDescriptor) {
                                 return OrkWriteAll(aDescriptor, TheBuffer.Data(), TheBuffer.Size());
                               },
                               why);
  if (replaced == 0)
    return true;
  // Emptied first, so that contents shorter than the old ones leave no old tail behind.
  OrkBinFile::Truncate(0);
  bool written = WriteChunks([this](long aAddress, const void* aData, int aLength) {
    return OrkBinFile::Put(aAddress, aData, aLength);
  });
  OrkAssertMsg(written, "OrkMemBinFile: cannot write file");
  return OrkBinFile::Sync();
}

bool OrkMemBinFile::Open(const char* aPath, OrkOpenModes aMode)
{
  // ReadWhole appends, so bytes of an earlier file must be gone before it runs.
  TheBuffer.Clear();
  TheMemChangedFlag = false;
  TheOpenFlag = OrkBinFile::Open(aPath, aMode) && ReadWhole();
  return TheOpenFlag;
}

bool OrkMemBinFile::Create(const char* aPath)
{
  TheBuffer.Clear();
  TheOpenFlag = OrkBinFile::Create(aPath);
  // A new file counts as changed at once, so it is written at close even when nothing was put in
  // it.
  TheMemChangedFlag = TheOpenFlag;
  return TheOpenFlag;
}

bool OrkMemBinFile::Close()
{
  if (!TheOpenFlag)
    return false;
  // Must run before the base is closed, as it needs the file name and may write through the open
  // file. The base is closed even if this fails, and the failure is still returned.
  bool written = !TheMemChangedFlag || WriteWhole();
  TheMemChangedFlag = false;
  TheOpenFlag = false;
  return OrkBinFile::Close() && written;
}

bool OrkMemBinFile::Abort()
{
  TheBuffer.Clear();
  // With both flags down, a later Close or the destructor writes nothing.
  TheMemChangedFlag = false;
  TheOpenFlag = false;
  return OrkBinFile::Close();
}

bool OrkMemBinFile::Discard()
{
  TheBuffer.Clear();
  TheMemChangedFlag = false;
  TheOpenFlag = false;
  return OrkBinFile::Discard();
}

bool OrkMemBinFile::Put(long aAddress, const void* aData, int aLength)
{
  OrkAssertExp(TheOpenFlag && !IsReadOnly());
  // An address equal to the size appends, but no gap may be left: with 100 bytes held, 100 is
  // accepted and 101 fails the assertion.
  OrkAssertExp(aAddress >= 0 && aAddress <= TheBuffer.Size());
  TheBuffer.SetPos(static_cast<int>(aAddress));
  TheBuffer.PutAt(aData, aLength);
  TheMemChangedFlag = true;
  return true;
}

bool OrkMemBinFile::Get(long aAddress, void* aData, int aLength)
{
  memcpy(aData, View(aAddress, aLength), aLength);
  return true;
}

// Gives a pointer into the buffer itself, not a copy, so do not keep it across a Put or Truncate.
const unsigned char* OrkMemBinFile::View(long aAddress, int aLength)
{
  OrkAssertExp(TheOpenFlag);
  OrkAssertExp(aAddress >= 0 && aLength >= 0 && aAddress + aLength <= TheBuffer.Size());
  return TheBuffer.Data() + aAddress;
}

bool OrkMemBinFile::Truncate(long aLength)
{
  OrkAssertExp(TheOpenFlag && !IsReadOnly());
  // A length beyond the end grows the file with zeros, at most 64 at a time: from 100 to 250 bytes
  // takes 64, 64 and 22.
  if (aLength > TheBuffer.Size()) {
    TheBuffer.SetPos(TheBuffer.Size());
    unsigned char zero[64] = {};
    while (TheBuffer.Size() < aLength)
      TheBuffer.PutAt(zero, aLength - TheBuffer.Size() < 64 ? static_cast<int>(aLength - TheBuffer.Size()) : 64);
  }
  TheBuffer.SetSize(static_cast<int>(aLength));
  TheMemChangedFlag = true;
  return true;
}

long OrkMemBinFile::Size()
{
  OrkAssertExp(TheOpenFlag);
  return TheBuffer.Size();
}

bool OrkMemBinFile::IsChanged()
{
  return TheMemChangedFlag;
}

// Reading by a current position is not offered here: GetChar and Seek fail, and Position gives -1.
bool OrkMemBinFile::GetChar(int&)
{
  return false;
}

bool OrkMemBinFile::Seek(long&)
{
  return false;
}

long OrkMemBinFile::Position()
{
  return -1;
}

bool OrkMemBinFile::Sync()
{
  return true;
}
