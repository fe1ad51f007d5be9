// Runs a command file: its lines one by one, as if they were typed in the
// command mode. "-exec FILE" on the command line runs "exec FILE".
#ifndef TYKCMDEXEC_H
#define TYKCMDEXEC_H

#include "OrkCommand.h"
#include "TykCmdProv.h"

class TykCmdExec : public OrkCommand
{
  TYK_COMMAND_OPERATIONS;
  bool SaysItsFailure() const override { return true; }
};

#endif
