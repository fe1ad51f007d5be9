#include "CgiCmdProcessor.h"

#include "CgiArgs.h"
#include "CgiCmdLogin.h"
#include "CgiCmdMainMenu.h"
#include "CgiCmdShowProjects.h"
#include "CgiCmdShowWeek.h"
#include "CgiCmdTimesheet.h"
#include "CgiCmdUpdateTimesheet.h"
#include "CgiCmdWeekReport.h"
#include "CgiCmddefault.h"
#include "CgiCommand.h"
#include "HtmLine.h"
#include "HtmPage.h"
#include "HtmText.h"

#include <fcntl.h>
#include <sys/file.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {
template <class Command> CgiCommand* Make()
{
  return new Command;
}

// Every web command, by the name a request gives in "cmd".
const struct {
  const char* name;
  CgiCommand* (*make)();
} Commands[] = {
  {"Login", Make<CgiCmdLogin>},
  {"MainMenu", Make<CgiCmdMainMenu>},
  {"ShowProjects", Make<CgiCmdShowProjects>},
  {"ShowWeek", Make<CgiCmdShowWeek>},
  {"Timesheet", Make<CgiCmdTimesheet>},
  {"UpdateTimesheet", Make<CgiCmdUpdateTimesheet>},
  {"WeekReport", Make<CgiCmdWeekReport>},
  {"default", Make<CgiCmddefault>},
};

unsigned TheAnswerDelay = 0;
OrkDString TheDelayLock;

void Sleep(unsigned aMilliseconds)
{
  timespec pause = {time_t(aMilliseconds / 1000), long(aMilliseconds % 1000) * 1000000L};
  while (nanosleep(&pause, &pause) != 0)
    ;
}

// The lock on the file, held until the descriptor is closed; -1 when the
// file cannot be locked, and the wait goes on without it.
int Lock(const char* aPath)
{
  int fd = open(aPath, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) {
    fprintf(stderr, "Cannot open the lock file %s: %s\n", aPath, strerror(errno));
    return -1;
  }
  while (flock(fd, LOCK_EX) != 0)
    if (errno != EINTR) {
      fprintf(stderr, "Cannot lock %s: %s\n", aPath, strerror(errno));
      close(fd);
      return -1;
    }
  return fd;
}
} // namespace

bool CgiCmdProcessor::Process(CgiArgs& aRequest)
{
  OrkDString name;
  if (!aRequest.FindValue("cmd", name) || name.IsEmpty())
    name = "default";
  HtmPage page;
  page.SetHeader(true);
  return ExecuteCommand(name, aRequest, page);
}

bool CgiCmdProcessor::ExecuteCommand(const char* aName, CgiArgs& aRequest, HtmPage& aPage)
{
  aPage.SetHeader(true);
  bool result = false;
  if (CgiCommand* command = FindCommand(aName)) {
    result = command->Execute(aRequest, aPage);
    delete command;
  } else {
    aPage.SetTitle("Error");
    OrkDString text;
    text.Format("Unknown command: %s", aName);
    aPage.Add(new HtmText(text));
  }
  if (!aPage.OutputDone())
    WritePage(aPage);
  return result;
}

CgiCommand* CgiCmdProcessor::FindCommand(const char* aName)
{
  for (const auto& command : Commands) {
    if (strcmp(command.name, aName) == 0)
      return command.make();
  }
  return nullptr;
}

void CgiCmdProcessor::AnswerFailure(const char* aStatus, const char* aText)
{
  HtmPage page;
  page.SetHeader(true);
  Refuse(page, aStatus, aText);
  page.Add(new HtmLine);
  WritePage(page);
}

void CgiCmdProcessor::Refuse(HtmPage& aPage, const char* aStatus, const char* aReason)
{
  fprintf(stderr, "zemtra: %s: %s\n", aStatus, aReason);
  aPage.SetStatus(aStatus);
  aPage.SetTitle(aStatus);
  aPage.Add(new HtmText(aReason));
}

void CgiCmdProcessor::DelayAnswer(unsigned aMilliseconds, const char* aLockFile)
{
  TheAnswerDelay = aMilliseconds;
  TheDelayLock = aLockFile;
}

void CgiCmdProcessor::WritePage(HtmPage& aPage)
{
  OrkDString text;
  aPage.Print(text);
  aPage.SetOutputDone();
  int lock = TheAnswerDelay > 0 ? Lock(TheDelayLock) : -1;
  if (TheAnswerDelay > 0)
    Sleep(TheAnswerDelay);
  fwrite(static_cast<const char*>(text), 1, text.Length(), stdout);
  fflush(stdout);
  if (lock >= 0)
    close(lock);
}

// The request's commit made its changes durable before the page was
// written; what the close adds (the header that says the file is closed,
// the sync of it) need not keep the answer waiting. lighttpd sends SIGTERM
// to a program still running when it reads the end of the output: a close
// cut short by it would leave the file marked open for the next request to
// recover, so the signal is held off until the process ends.
void CgiCmdProcessor::EndAnswer()
{
  sigset_t terminate;
  sigemptyset(&terminate);
  sigaddset(&terminate, SIGTERM);
  sigprocmask(SIG_BLOCK, &terminate, nullptr);
  fflush(stdout);
  int nothing = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nothing >= 0) {
    dup2(nothing, STDOUT_FILENO);
    close(nothing);
  }
}
