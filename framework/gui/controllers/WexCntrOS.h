// Runs a shell command line of the description ("WexExecuteOSCmd",
// argument 0: the line; argument 1, optional: "NotifyStatus"), after
// replacing each %Name% by the answer of that callback. The answers are
// quoted for the shell and never scanned again, so that a typed or stored
// text can only ever be one word of the command, never change it.
#ifndef WEXCNTROS_H
#define WEXCNTROS_H

#include "WexCntr.h"

class WexCntrOS : public WexCntr
{
public:
  WexCntrOS();
  WEX_TYPE_NAMES(WexCntrOS, WexCntr)
  void ExecuteCmd(WexCBArgs& aArgs);
  // The line with every resolved %Name% replaced by its quoted answer; a
  // name that does not resolve stays as written and is reported.
  void ExpandForShell(OrkDString& aLine);
};

WEX_DECLARE_HANDLE(WexCntrOS, WexCntrWexHandle);

// The text as one shell word: in single quotes, each embedded quote closed,
// escaped and reopened.
OrkDString WexShellQuote(const char* aText);

#endif
