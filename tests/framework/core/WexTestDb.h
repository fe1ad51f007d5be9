// A fresh database in a temporary directory for the tests of stored models.
#ifndef WEXTESTDB_H
#define WEXTESTDB_H

#include "WexTestObjects.h"

#include "OrkDatabase.h"
#include "OrkIof.h"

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
    char pattern[] = "/tmp/wexdbXXXXXX";
    TheDir = mkdtemp(pattern);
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
    std::string command = "rm -rf " + TheDir;
    EXPECT_EQ(0, system(command.c_str()));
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

  std::string TheDir;
  std::unique_ptr<OrkDatabase> TheDb;
};

#endif
