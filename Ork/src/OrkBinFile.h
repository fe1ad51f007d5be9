// A binary file with random access by address, behind a C standard I/O
// stream. The data file and the before-image log of a database are read and
// written through it.
#ifndef ORKBINFILE_H
#define ORKBINFILE_H

#include "OrkDString.h"
#include "OrkOpenModes.h"

#include <cstdio>

class OrkBinFile
{
public:
  OrkBinFile();
  OrkBinFile(const OrkBinFile&) = delete;
  OrkBinFile& operator=(const OrkBinFile&) = delete;
  virtual ~OrkBinFile();

  // "rb" for Ork_ReadOnly, "r+b" otherwise.
  virtual bool Open(const char* aPath, OrkOpenModes aMode);
  // Creates or empties the file (mode 0600, a symbolic link is refused).
  virtual bool Create(const char* aPath);
  virtual bool Exists(const char* aPath);
  virtual bool Close();
  virtual bool Abort();
  // Closes without writing what the stream still buffers: for a process
  // that inherited the open file through fork and must leave it alone.
  virtual bool Discard();
  virtual bool Remove();
  virtual bool IsReadOnly();
  virtual void FileName(OrkDString& aName);
  virtual bool IsOpen();
  virtual bool Put(long aAddress, const void* aData, int aLength);
  virtual bool Get(long aAddress, void* aData, int aLength);
  virtual bool Truncate(long aLength);
  virtual void Flush();
  virtual long Size();
  virtual bool IsChanged();
  virtual bool GetChar(int& aChar);
  virtual bool Seek(long& aAddress);
  virtual long Position();
  // Flushes and waits until the written data is on the disk: the write
  // barrier of the crash-safe commit.
  virtual bool Sync();
  // Makes the creation or removal of a file in the directory of aPath durable.
  static bool SyncDirectory(const char* aPath);

protected:
  // Opens the path with open(2) flags and wraps it in a stream.
  bool OpenStream(const char* aPath, int aFlags, const char* aStreamMode);
  bool TakeSize(const char* aErrorText);

  FILE* TheStream;
  bool TheChangedFlag;

private:
  bool Position(long aAddress, bool aWriting);

  long ThePosition;
  long TheSize;
  OrkOpenModes TheMode;
  OrkDString TheName;
  // Standard I/O needs a seek between a write and a following read.
  bool TheLastWasWrite;
};

#endif
