// Helpers of the database file tests: record buffers with recognisable
// bytes, little-endian fields read straight from the files, and a storage
// created in a fresh directory.
#ifndef ORKSTORAGETESTSUPPORT_H
#define ORKSTORAGETESTSUPPORT_H

#include "OrkCrashPoint.h"
#include "OrkDynBuffer.h"
#include "OrkFileStorage.h"
#include "OrkStatus.h"
#include "OrkTestFiles.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

// n bytes that differ from record to record (by seed) and from byte to byte.
inline void OrkTestFillRecord(OrkDynBuffer& aBuffer, int aLength, int aSeed)
{
  aBuffer.Clear();
  for (int i = 0; i < aLength; i++) {
    unsigned char byte = static_cast<unsigned char>((i * 7 + aSeed * 13 + i / 251) & 0xFF);
    aBuffer.Append(&byte, 1);
  }
}

inline std::string OrkTestBufferBytes(const OrkDynBuffer& aBuffer)
{
  return std::string(reinterpret_cast<const char*>(aBuffer.Data()), aBuffer.Size());
}

inline uint32_t OrkTestLE32(const std::string& aBytes, size_t aOffset)
{
  uint32_t value = 0;
  for (int i = 3; i >= 0; i--)
    value = (value << 8) | static_cast<unsigned char>(aBytes.at(aOffset + i));
  return value;
}

inline uint16_t OrkTestLE16(const std::string& aBytes, size_t aOffset)
{
  return static_cast<uint16_t>(static_cast<unsigned char>(aBytes.at(aOffset)) |
                               (static_cast<unsigned char>(aBytes.at(aOffset + 1)) << 8));
}

inline void OrkTestPutLE32(std::string& aBytes, size_t aOffset, uint32_t aValue)
{
  for (int i = 0; i < 4; i++)
    aBytes.at(aOffset + i) = static_cast<char>(aValue >> (8 * i));
}

// Counts the passes of every crash point from now on, until the hook is
// set again; each call starts the counts afresh.
inline std::map<std::string, int>& OrkTestCountCrashPoints()
{
  static std::map<std::string, int> counts;
  counts.clear();
  OrkSetCrashHook([](const char* aPoint) { counts[aPoint]++; });
  return counts;
}

// Runs aWork in a child process that ends at the first pass of the crash
// point, as a crash there would end it; whether the child got there.
template <typename Work>
bool OrkTestDieAt(const char* aPoint, Work aWork)
{
  static const char* point;
  point = aPoint;
  pid_t child = fork();
  if (child == 0) {
    OrkSetCrashHook([](const char* aPassed) {
      if (strcmp(aPassed, point) == 0)
        _exit(0);
    });
    aWork();
    _exit(1);
  }
  int status;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A directory with a database name in it.
class OrkStorageTest : public ::testing::Test
{
protected:
  std::string Name() const { return TheDir.File("db"); }
  std::string DataFile() const { return Name() + ".db"; }
  std::string LogFile() const { return Name() + ".bim"; }
  std::string LockFile() const { return Name() + ".lock"; }

  void CreateStorage(OrkFileStorage& aStorage, int aBlockSize = 64)
  {
    OrkStatus status;
    ASSERT_TRUE(aStorage.Create(Name().c_str(), status, aBlockSize, Ork_OnDisk)) << status.Code();
  }

  // A new database holding one record (OrkTestFillRecord), closed; the
  // record's address.
  long CreateWithRecord(int aLength, int aSeed)
  {
    OrkFileStorage storage;
    CreateStorage(storage, 64);
    OrkDynBuffer buffer;
    OrkTestFillRecord(buffer, aLength, aSeed);
    return storage.Save(buffer);
  }

  bool OpenStorage(OrkFileStorage& aStorage, OrkStatus& aStatus, OrkOpenModes aMode = Ork_Write)
  {
    return aStorage.Open(Name().c_str(), aStatus, aMode, Ork_OnDisk);
  }

  // Writes the record and closes the database (which makes the change
  // durable), then puts back the log with the change's before-images, as
  // a crash in the close after its header leaves it.
  void UpdateAndCloseLeavingTheLog(long aAddress, OrkDynBuffer& aBuffer)
  {
    OrkFileStorage storage;
    OrkStatus status;
    ASSERT_TRUE(OpenStorage(storage, status));
    ASSERT_TRUE(storage.Update(aAddress, aBuffer));
    // The before-images reach the file when the log is synced, before any
    // block is overwritten: a child that dies there leaves them.
    ASSERT_TRUE(OrkTestDieAt("log-synced", [&] {
      storage.SetMostAfterImages(0);
      storage.CommitTransaction();
    }));
    std::string log = OrkTestReadFile(LogFile());
    ASSERT_TRUE(storage.Close());
    ASSERT_EQ(122u, OrkTestReadFile(LogFile()).size()) << "the close dropped the before-images";
    OrkTestWriteFile(LogFile(), log);
  }

  // Makes aChange (false when it failed) in a child process that shares the
  // open storage and dies in the commit that follows, once the changed
  // blocks are written over their committed images: the crash that leaves
  // the most to roll back. The commit goes by before-images, as a large one
  // does. The storage is then given up as a crash would.
  template <typename Change>
  void CrashInCommit(OrkFileStorage& aStorage, Change aChange)
  {
    aStorage.SetMostAfterImages(0);
    EXPECT_TRUE(OrkTestDieAt("pending-written", [&] {
      if (aChange())
        aStorage.CommitTransaction();
    })) << "the child died in the commit";
    aStorage.Abort();
  }

  // A child commits the record by after-images and dies right after the
  // commit, before the data file has taken them.
  void CrashAfterACommitByAfterImages(long aAddress, OrkDynBuffer& aBuffer)
  {
    ASSERT_TRUE(OrkTestDieAt("after-images-synced", [&] {
      OrkFileStorage storage;
      OrkStatus status;
      if (OpenStorage(storage, status) && storage.Update(aAddress, aBuffer))
        storage.CommitTransaction();
    }));
  }

  std::string Restored(OrkFileStorage& aStorage, long aAddress)
  {
    OrkDynBuffer buffer;
    EXPECT_TRUE(aStorage.Restore(aAddress, buffer));
    return OrkTestBufferBytes(buffer);
  }

  OrkTestTmpDir TheDir;
};

#endif
