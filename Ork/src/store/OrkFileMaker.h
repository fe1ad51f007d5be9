// Makes the files a storage reads and writes: its data file and its log.
// The storage takes them through this seam: files on the disk
// (OrkDiskFiles), files held whole in memory (OrkMemoryFiles), or, in a
// test, files whose writes or syncs fail.
#ifndef ORKFILEMAKER_H
#define ORKFILEMAKER_H

class OrkBinFile;

class OrkFileMaker
{
public:
  virtual ~OrkFileMaker() = default;
  // A new closed file; the caller owns it.
  virtual OrkBinFile* MakeFile() = 0;
};

#endif
