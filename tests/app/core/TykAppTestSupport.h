// Helpers of the time registration's tests: running command lines of the
// command mode (the output of one line, the result, the files written) and
// admitting persons to projects.
#ifndef TYKAPPTESTSUPPORT_H
#define TYKAPPTESTSUPPORT_H

#include "OrkCmdManager.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykMdlResource.h"
#include "TykTestDatabase.h"
#include "TykUtil.h"
#include "OrkTransaction.h"
#include "OrkUtil.h"
#include "WexAppManager.h"
#include "WexObject.h"
#include "WexSetupManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

// While it lives, the login of the test is a member of the administrators
// group of a setup database of its own in aDirectory; without aMember that
// setup has no groups (the core's tests do not know them), and the login is
// no administrator.
class TykAdministratorLogin
{
public:
  explicit TykAdministratorLogin(const std::string& aDirectory, bool aMember = true)
  {
    OrkDString error, login;
    OrkUtilUserName(login);
    EXPECT_TRUE(OpenSetupDatabase((aDirectory + "/setup").c_str(), error, true, true)) << error;
    WexSetupMgr = new WexSetupManager;
    EXPECT_TRUE(WexSetupMgr->Initialize());
    // Access control asks the application for its database.
    if (WexAppMgr == nullptr)
      WexAppMgr = TheOwnManager = WexCreateAppManager();
    if (!aMember)
      return;
    std::string source = aDirectory + "/administrators.td";
    std::ofstream(source) << "% Group: WexAdministrators { UserId = \"" << login << "\"; }\n";
    OrkTransaction transaction(WexGetSetupDatabase());
    testing::internal::CaptureStdout();
    EXPECT_TRUE(WexSetupMgr->LoadSource(source.c_str()));
    testing::internal::GetCapturedStdout();
    transaction.Commit();
  }
  ~TykAdministratorLogin()
  {
    while (!DeletePendingObjects()) {
    }
    delete WexSetupMgr;
    WexSetupMgr = nullptr;
    if (TheOwnManager != nullptr && WexAppMgr == TheOwnManager) {
      delete TheOwnManager;
      WexAppMgr = nullptr;
    }
    WexSetupDB.Close();
    WexSetSetupDatabase(nullptr);
  }
  TykAdministratorLogin(const TykAdministratorLogin&) = delete;
  TykAdministratorLogin& operator=(const TykAdministratorLogin&) = delete;

private:
  WexAppManager* TheOwnManager = nullptr;
};

// Runs one command line; its standard output, and the result in aResult.
inline std::string TykRunCommand(const std::string& aLine, int* aResult = nullptr)
{
  testing::internal::CaptureStdout();
  int result = OrkGlobalCmdManager.Execute(aLine.c_str());
  if (aResult)
    *aResult = result;
  return testing::internal::GetCapturedStdout();
}

inline std::string TykReadFile(const std::string& aPath)
{
  std::ifstream file(aPath);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A dump without its three header lines (title, version and the moment of
// writing).
inline std::string TykDumpBody(const std::string& aPath)
{
  std::string text = TykReadFile(aPath);
  size_t at = 0;
  for (int line = 0; line < 3 && at != std::string::npos; line++)
    at = text.find('\n', at) + 1;
  return at == std::string::npos ? text : text.substr(at);
}

// A resource for the person on the project; needs a transaction.
inline void TykAddResource(TykMdlProjectOrkHandle& aProject, const char* aLogin, int aNormalRate,
                           int aOvertimeRate, bool aClosed = false)
{
  TykMdlPersonOrkHandle person;
  ASSERT_TRUE(TykMdlPerson::FindPerson(aLogin, person));
  TykMdlResourceOrkHandle resource;
  resource.NewObject(TykTimeDB);
  ASSERT_TRUE(resource->Link(aProject, person));
  resource->SetNormalRate(aNormalRate);
  resource->SetOvertimeRate(aOvertimeRate);
  resource->SetClosedFlag(aClosed);
}

#endif
