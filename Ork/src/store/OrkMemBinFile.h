// A binary file held whole in memory: read at open, changed in the buffer,
// written back whole at close, by replacing the file.
#ifndef ORKMEMBINFILE_H
#define ORKMEMBINFILE_H

#include "OrkHeldFile.h"
#include "OrkDynBuffer.h"

class OrkMemBinFile : public OrkHeldFile
{
public:
  OrkMemBinFile();
  ~OrkMemBinFile() override;

  bool Open(const char* aPath, OrkOpenModes aMode) override;
  bool Create(const char* aPath) override;
  bool Close() override;
  bool Abort() override;
  bool Discard() override;
  bool Put(long aAddress, const void* aData, int aLength) override;
  bool Get(long aAddress, void* aData, int aLength) override;
  const unsigned char* View(long aAddress, int aLength) override;
  bool Truncate(long aLength) override;
  long Size() override;
  bool IsChanged() override;
  bool GetChar(int& aChar) override;
  bool Seek(long& aAddress) override;
  long Position() override;
  // The file reaches the disk only at close.
  bool Sync() override;

  // Unit in which the file is moved between disk and memory.
  static const int ChunkSize = 8192;

private:
  bool ReadWhole();
  bool WriteWhole();
  template <class Writer>
  bool WriteChunks(Writer aWrite);

  OrkDynBuffer TheBuffer;
  bool TheMemChangedFlag;
  bool TheOpenFlag;
};

#endif
