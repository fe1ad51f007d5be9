// Files that fail: the writes (Put, Truncate) and syncs of every file they
// make are counted together, and the call numbered TheFailAt fails, as on
// a full disk or a disk that reports an I/O error. A failed write reaches
// nothing; a failed sync has handed its bytes to the system, so that the
// disk may or may not hold them. Calls made after the failure are counted
// apart: a storage that failed must make none.
#ifndef ORKFAULTYFILES_H
#define ORKFAULTYFILES_H

#include "OrkBinFile.h"
#include "OrkFileMaker.h"

struct OrkFaultPlan
{
  long TheFailAt = 0;
  long TheCalls = 0;
  long TheCallsAfterFailure = 0;

  bool HasFailed() const { return TheFailAt > 0 && TheCalls >= TheFailAt; }
  // False for the call that fails.
  bool Allow()
  {
    if (HasFailed()) {
      TheCallsAfterFailure++;
      return true;
    }
    return ++TheCalls != TheFailAt;
  }
};

class OrkFaultyFile : public OrkBinFile
{
public:
  explicit OrkFaultyFile(OrkFaultPlan& aPlan) : ThePlan(aPlan) {}
  bool Put(long aAddress, const void* aData, int aLength) override
  {
    return ThePlan.Allow() && OrkBinFile::Put(aAddress, aData, aLength);
  }
  bool Truncate(long aLength) override { return ThePlan.Allow() && OrkBinFile::Truncate(aLength); }
  bool Sync() override
  {
    bool allowed = ThePlan.Allow();
    return OrkBinFile::Sync() && allowed;
  }

private:
  OrkFaultPlan& ThePlan;
};

class OrkFaultyFiles : public OrkFileMaker
{
public:
  OrkBinFile* MakeFile() override { return new OrkFaultyFile(ThePlan); }
  OrkFaultPlan ThePlan;
};

#endif
