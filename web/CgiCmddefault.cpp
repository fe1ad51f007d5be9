#include "CgiCmddefault.h"

#include "CgiCmdFactory.h"
#include "CgiCmdProcessor.h"

CGI_COMMAND_FACTORY(CgiCmddefault, default);

bool CgiCmddefault::Execute(CgiArgs& aRequest, HtmPage& aPage)
{
  return CgiCmdProcessor::ExecuteCommand("Login", aRequest, aPage);
}
