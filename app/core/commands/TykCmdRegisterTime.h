// Books hours of one day and type on a project for the current user.
#ifndef TYKCMDREGISTERTIME_H
#define TYKCMDREGISTERTIME_H

#include "OrkCommand.h"
#include "TykCmdProv.h"

class TykCmdRegisterTime : public OrkCommand
{
  TYK_COMMAND_OPERATIONS;
};

#endif
