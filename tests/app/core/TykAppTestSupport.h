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

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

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

// A fresh time database whose current user is the person "ann".
class TykUserDatabaseTest : public TykDatabaseTest
{
protected:
  void SetUp() override
  {
    TykDatabaseTest::SetUp();
    TykSetCurrentUser("ann");
    TykTestTransaction transaction;
    NewPerson("ann");
  }
};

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
