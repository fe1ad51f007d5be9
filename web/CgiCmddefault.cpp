/*
 * Passes a request without a command on to the Login command.
 */
#include "CgiCmddefault.h"

#include "CgiCmdProcessor.h"

bool CgiCmddefault::Execute(CgiArgs& aRequest, HtmPage& aPage)
{
  return CgiCmdProcessor::ExecuteCommand("Login", aRequest, aPage);
}
