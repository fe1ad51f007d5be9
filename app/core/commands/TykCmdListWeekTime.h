// Prints the week time report of one of the current user's weeks.
#ifndef TYKCMDLISTWEEKTIME_H
#define TYKCMDLISTWEEKTIME_H

#include "OrkCommand.h"
#include "TykCmdProv.h"

class TykCmdListWeekTime : public OrkCommand
{
  TYK_COMMAND_OPERATIONS;
};

#endif
