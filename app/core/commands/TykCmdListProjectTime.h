// Lists the time booked on a project, record by record, with the sums per type.
#ifndef TYKCMDLISTPROJECTTIME_H
#define TYKCMDLISTPROJECTTIME_H

#include "OrkCommand.h"
#include "TykCmdProv.h"

class TykCmdListProjectTime : public OrkCommand
{
  TYK_COMMAND_OPERATIONS;
};

#endif
