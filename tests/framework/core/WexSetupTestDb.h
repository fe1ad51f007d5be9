// A fresh setup database in a temporary directory, with the setup manager
// initialised on it; both go, and the directory is removed, after the test.
#ifndef WEXSETUPTESTDB_H
#define WEXSETUPTESTDB_H

#include "OrkDatabase.h"
#include "WexAppManager.h"
#include "WexObject.h"
#include "WexSetupManager.h"
#include "ZemtraScratchDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

class WexSetupTestDb : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TheScratch = std::make_unique<ZemtraScratchDir>("wexsetup-");
    TheDir = TheScratch->Path();
    testing::internal::CaptureStdout();
    OpenSetup(true, true);
    testing::internal::GetCapturedStdout();
  }

  void TearDown() override
  {
    CloseSetup();
    TheScratch.reset();
  }

  // Opens the setup database of this test and initialises a new manager.
  void OpenSetup(bool aWritable, bool aCreate)
  {
    OrkDString error;
    ASSERT_TRUE(OpenSetupDatabase(SetupName().c_str(), error, aWritable, aCreate))
      << static_cast<const char*>(error);
    WexSetupMgr = new WexSetupManager;
    ASSERT_TRUE(WexSetupMgr->Initialize());
  }

  void CloseSetup()
  {
    // Statuses hold message handles into the setup database: they go first.
    while (!DeletePendingObjects()) {
    }
    delete WexSetupMgr;
    WexSetupMgr = nullptr;
    WexSetupDB.Close();
    WexSetSetupDatabase(nullptr);
  }

  std::string SetupName() const { return (TheDir / "setup").string(); }

  // Writes a file of the test directory and answers its path.
  std::string WriteFile(const char* aName, const std::string& aText) const
  {
    std::string path = (TheDir / aName).string();
    std::ofstream(path, std::ios::binary) << aText;
    return path;
  }

  std::unique_ptr<ZemtraScratchDir> TheScratch;
  std::filesystem::path TheDir;
};

#endif
