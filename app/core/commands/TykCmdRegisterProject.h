// Registers a new project with its description.
#ifndef TYKCMDREGISTERPROJECT_H
#define TYKCMDREGISTERPROJECT_H

#include "OrkCommand.h"
#include "TykCmdProv.h"

class TykCmdRegisterProject : public OrkCommand
{
  TYK_COMMAND_OPERATIONS;
};

#endif
