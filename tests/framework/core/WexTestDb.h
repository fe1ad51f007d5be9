// A fresh database in a temporary directory for the tests of stored models.
#ifndef WEXTESTDB_H
#define WEXTESTDB_H

#include "WexTestObjects.h"

#include "OrkDatabase.h"
#include "OrkIof.h"
#include "ZemtraScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

class WexTestDbFixture : public ::testing::Test
{
protected:
  void SetUp() override
  {
    OrkIofSetBatch();
    TheScratch = std::make_unique<ZemtraScratchDir>("wexdb");
    TheDir = TheScratch->Path();
    TheDb.reset(new OrkDatabase);
    OrkStatus status;
    ASSERT_TRUE(TheDb->CreateDB(Path("db").c_str(), status)) << status.Code();
    TheDb->StartTransaction();
  }
  void TearDown() override
  {
    if (TheDb->InTransaction())
      TheDb->CommitTransaction();
    // Transient objects may hold handles into the database: they go first.
    WexTestFlush();
    TheDb.reset();
    OrkIofSetInteractive();
    TheScratch.reset();
  }

  std::string Path(const char* aName) const { return TheDir + "/" + aName; }

  // Writes everything, forgets the loaded objects and opens a new transaction,
  // so that the next access reads the objects back from the file.
  void ReadBack()
  {
    TheDb->CommitTransaction();
    TheDb->ClearCache();
    TheDb->StartTransaction();
  }

  std::unique_ptr<ZemtraScratchDir> TheScratch;
  std::string TheDir;
  std::unique_ptr<OrkDatabase> TheDb;
};

#endif
