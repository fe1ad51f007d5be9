// A file that reads through to another and keeps its own writes in memory:
// the data file of a storage that failed, returned to its last commit by
// the log without a write to the disk. Writes, truncations and syncs never
// reach the file below; reads see them over its bytes.
#ifndef ORKOVERLAYFILE_H
#define ORKOVERLAYFILE_H

#include "OrkHeldFile.h"

#include <array>
#include <bitset>
#include <map>
#include <memory>
#include <vector>

class OrkOverlayFile : public OrkHeldFile
{
public:
  // Reads through to aBelow, which must be open; it is owned and closed
  // without a write.
  explicit OrkOverlayFile(OrkBinFile* aBelow);
  ~OrkOverlayFile() override;

  bool Open(const char* aPath, OrkOpenModes aMode) override;
  bool Create(const char* aPath) override;
  bool Exists(const char* aPath) override;
  bool Close() override;
  bool Abort() override;
  bool Discard() override;
  bool IsReadOnly() override { return false; }
  void FileName(OrkDString& aName) override;
  bool IsOpen() override;
  bool Put(long aAddress, const void* aData, int aLength) override;
  bool Get(long aAddress, void* aData, int aLength) override;
  const unsigned char* View(long aAddress, int aLength) override;
  bool Truncate(long aLength) override;
  long Size() override { return TheSize; }
  bool IsChanged() override { return false; }
  bool Sync() override { return IsOpen(); }

private:
  static const int PageSize = 512;
  // The bytes of a page written here, and which of them were.
  struct Page
  {
    std::array<unsigned char, PageSize> Bytes{};
    std::bitset<PageSize> Written;
  };

  std::unique_ptr<OrkBinFile> TheBelow;
  std::map<long, Page> ThePages;
  long TheSize;
  // Bytes of the file below from here on were cut off: they read as zeros
  // where nothing written here replaces them.
  long TheCutAt;
  std::vector<unsigned char> TheView;
};

#endif
