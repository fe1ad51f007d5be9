// Lists the projects with their descriptions.
#ifndef TYKCMDLISTPROJECTS_H
#define TYKCMDLISTPROJECTS_H

#include "OrkCommand.h"
#include "TykCmdProv.h"

class TykCmdListProjects : public OrkCommand
{
  TYK_COMMAND_OPERATIONS;
};

#endif
