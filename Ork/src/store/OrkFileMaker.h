// Makes the files a storage reads and writes: its data file and its log.
// It is the seam where a test puts files whose writes or syncs fail.
#ifndef ORKFILEMAKER_H
#define ORKFILEMAKER_H

class OrkBinFile;

class OrkFileMaker
{
public:
  virtual ~OrkFileMaker() = default;
  // A new closed file on the disk; the caller owns it.
  virtual OrkBinFile* MakeFile() = 0;
};

#endif
