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
#include "OrkFiles.h"
#include "OrkRefusal.h"
#include "TykCgiUtil.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {
template <class Command> CgiCommand* Make()
{
  return new Command;
}

struct Registered
{
  const char* name;
  CgiCommand* (*make)();
};

// Every web command, by the name a request gives in "cmd".
const Registered Commands[] = {
  {"Login", Make<CgiCmdLogin>},
  {"MainMenu", Make<CgiCmdMainMenu>},
  {"ShowProjects", Make<CgiCmdShowProjects>},
  {"ShowWeek", Make<CgiCmdShowWeek>},
  {"Timesheet", Make<CgiCmdTimesheet>},
  {"UpdateTimesheet", Make<CgiCmdUpdateTimesheet>},
  {"WeekReport", Make<CgiCmdWeekReport>},
  {"default", Make<CgiCmddefault>},
};

// Commands added at run time, after those of the table.
std::vector<Registered> TheAdded;

// The login of the request was checked and accepted: a command handed on to
// another does not check it again.
bool TheLoginAccepted = false;

// When the answer may be written; none is waited for when it is zero.
timespec TheAnswerTime = {0, 0};

// Set for a HEAD request: the header is answered, the page is not.
bool TheHeaderOnly = false;
} // namespace

bool CgiCmdProcessor::Process(CgiArgs& aRequest)
{
  OrkDString name;
  if (!aRequest.FindValue("cmd", name) || name.IsEmpty())
    name = "default";
  HtmPage page;
  page.SetHeader(true);
  TheHeaderOnly = aRequest.IsHead();
  TheLoginAccepted = false;
  return ExecuteCommand(name, aRequest, page);
}

bool CgiCmdProcessor::ExecuteCommand(const char* aName, CgiArgs& aRequest, HtmPage& aPage)
{
  aPage.SetHeader(true);
  bool result = false;
  if (CgiCommand* command = FindCommand(aName)) {
    // The one gate of the pages behind the login. A refused login has
    // become the login page, printed already: the command is done.
    if (!command->IsPublic() && !TheLoginAccepted)
      TheLoginAccepted = TykCgiUtil::CheckUser(aRequest, aPage);
    result = command->IsPublic() || TheLoginAccepted ? command->Execute(aRequest, aPage) : true;
    delete command;
  } else {
    OrkDString text;
    text.Format("Unknown command: %s", static_cast<const char*>(Shown(aName)));
    Refuse(aPage, "404 Not Found", text);
    aPage.SetTitle("Error");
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
  for (const auto& command : TheAdded) {
    if (strcmp(command.name, aName) == 0)
      return command.make();
  }
  return nullptr;
}

void CgiCmdProcessor::AddCommand(const char* aName, CgiCommand* (*aMake)())
{
  TheAdded.push_back(Registered{aName, aMake});
}

void CgiCmdProcessor::AnswerFailure(const char* aStatus, const char* aText, const char* aReason)
{
  HtmPage page;
  page.SetHeader(true);
  // The only refusal of a method that reaches here: one no page answers.
  if (strncmp(aStatus, "405", 3) == 0)
    page.AddHeaderLine("Allow: GET, HEAD, POST");
  // A busy database is let go within moments.
  if (strncmp(aStatus, "503", 3) == 0)
    page.AddHeaderLine("Retry-After: 2");
  Refuse(page, aStatus, aReason ? aReason : aText, aText);
  page.Add(new HtmLine);
  WritePage(page);
}

void CgiCmdProcessor::Refuse(HtmPage& aPage, const char* aStatus, const char* aReason)
{
  Refuse(aPage, aStatus, aReason, aReason);
}

void CgiCmdProcessor::Refuse(HtmPage& aPage, const char* aStatus, const OrkRefusal& aRefusal)
{
  Refuse(aPage, aStatus, aRefusal.Text());
}

void CgiCmdProcessor::Refuse(HtmPage& aPage, const char* aStatus, const char* aReason, const char* aPageText)
{
  fprintf(stderr, "zemtra: %s: %s\n", aStatus, aReason);
  aPage.SetStatus(aStatus);
  aPage.SetTitle(aStatus);
  aPage.Add(new HtmText(aPageText));
}

OrkDString CgiCmdProcessor::Shown(const char* aText)
{
  OrkDString shown;
  for (const char* c = aText; *c; c++) {
    unsigned char byte = static_cast<unsigned char>(*c);
    if (byte < 0x20 || byte == 0x7f)
      shown.AppendFormat("0x%02X", byte);
    else
      shown.AppendFormat("%c", byte);
  }
  return shown;
}

void CgiCmdProcessor::DelayAnswer(const timespec& aStart, long aMilliseconds)
{
  TheAnswerTime = aStart;
  TheAnswerTime.tv_sec += aMilliseconds / 1000;
  TheAnswerTime.tv_nsec += (aMilliseconds % 1000) * 1000000L;
  if (TheAnswerTime.tv_nsec >= 1000000000L) {
    TheAnswerTime.tv_sec++;
    TheAnswerTime.tv_nsec -= 1000000000L;
  }
}

void CgiCmdProcessor::WritePage(HtmPage& aPage)
{
  OrkDString text;
  aPage.Print(text);
  aPage.SetOutputDone();
  if (TheAnswerTime.tv_sec != 0 || TheAnswerTime.tv_nsec != 0)
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &TheAnswerTime, nullptr) == EINTR)
      ;
  const char* bytes = text;
  size_t length = size_t(text.Length());
  if (TheHeaderOnly) {
    const char* end = strstr(bytes, "\n\n");
    length = end ? size_t(end - bytes) + 2 : length;
  }
  fwrite(bytes, 1, length, stdout);
  fflush(stdout);
}

// The request's commit made its changes durable before the page was
// written; what the close adds (the header that says the file is closed,
// the sync of it) need not keep the answer waiting. lighttpd sends SIGTERM
// to a program still running when it reads the end of the output: a close
// cut short by it would leave the file marked open for the next request to
// recover, so the signal is held off until the process ends.
void CgiCmdProcessor::EndAnswer()
{
  HoldTermination();
  fflush(stdout);
  int nothing = OrkOpenNullDevice(O_WRONLY);
  if (nothing >= 0) {
    dup2(nothing, STDOUT_FILENO);
    close(nothing);
  }
}

void CgiCmdProcessor::HoldTermination()
{
  sigset_t terminate;
  sigemptyset(&terminate);
  sigaddset(&terminate, SIGTERM);
  sigprocmask(SIG_BLOCK, &terminate, nullptr);
}
