// The one gate of the web: a command that does not say it is public runs
// only for a checked login, whoever added it and however it is reached.
#include "CgiArgs.h"
#include "CgiCmdProcessor.h"
#include "CgiCommand.h"
#include "../e2e/ZemtraRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {
int TheRuns = 0;

// A command added as a new one would be: it only says that it ran.
class CgiCmdSecret : public CgiCommand
{
  CGI_COMMAND_OPERATIONS;
};

bool CgiCmdSecret::Execute(CgiArgs&, HtmPage&)
{
  TheRuns++;
  return true;
}

class CgiCmdOpen : public CgiCommand
{
  CGI_PUBLIC_COMMAND_OPERATIONS;
};

bool CgiCmdOpen::Execute(CgiArgs&, HtmPage&)
{
  TheRuns++;
  return true;
}

template <class Command> CgiCommand* Make()
{
  return new Command;
}

class CgiCmdProcessorTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    CgiCmdProcessor::AddCommand("Secret", Make<CgiCmdSecret>);
    CgiCmdProcessor::AddCommand("Open", Make<CgiCmdOpen>);
  }

  void SetUp() override
  {
    setenv("TYKDIR", TheDir.Path().c_str(), 1);
    TheRuns = 0;
  }
  void TearDown() override
  {
    for (const char* name : {"TYKDIR", "REQUEST_METHOD", "QUERY_STRING", "CONTENT_TYPE", "CONTENT_LENGTH"})
      unsetenv(name);
  }

  // The page that answers the request, as the web server gets it.
  std::string Answer(const char* aMethod, const std::string& aFields)
  {
    FILE* input = tmpfile();
    fwrite(aFields.data(), 1, aFields.size(), input);
    rewind(input);
    FILE* saved = stdin;
    stdin = input;
    setenv("REQUEST_METHOD", aMethod, 1);
    if (std::string(aMethod) == "POST") {
      setenv("CONTENT_TYPE", "application/x-www-form-urlencoded", 1);
      setenv("CONTENT_LENGTH", std::to_string(aFields.size()).c_str(), 1);
    } else {
      setenv("QUERY_STRING", aFields.c_str(), 1);
    }
    CgiArgs request;
    stdin = saved;
    fclose(input);
    ::testing::internal::CaptureStdout();
    CgiCmdProcessor::Process(request);
    return ::testing::internal::GetCapturedStdout();
  }

  ZemtraTempDir TheDir;
};
} // namespace

TEST_F(CgiCmdProcessorTest, ACommandNotDeclaredPublicIsRefusedWithoutALogin)
{
  std::string page = Answer("POST", "cmd=Secret");
  EXPECT_EQ(0, TheRuns);
  EXPECT_THAT(page, HasSubstr("<TITLE>Login to Zemtra</TITLE>"));
  EXPECT_THAT(Answer("POST", "cmd=Secret&User=+&Passwd=x"), HasSubstr("<TITLE>Login to Zemtra</TITLE>"));
  EXPECT_EQ(0, TheRuns);
  std::string query = Answer("GET", "cmd=Secret");
  EXPECT_EQ(0, TheRuns);
  EXPECT_THAT(query, HasSubstr("Status: 405 Method Not Allowed\n"));
}

TEST_F(CgiCmdProcessorTest, APublicCommandRunsForAnybody)
{
  std::string page = Answer("GET", "cmd=Open");
  EXPECT_EQ(1, TheRuns);
  EXPECT_THAT(page, Not(HasSubstr("Login to Zemtra")));
  EXPECT_THAT(page, Not(HasSubstr("Status:")));
}
