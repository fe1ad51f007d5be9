// Lists the week keys of the current user.
#ifndef TYKCMDLISTWEEKS_H
#define TYKCMDLISTWEEKS_H

#include "OrkCommand.h"
#include "TykCmdProv.h"

class TykCmdListWeeks : public OrkCommand
{
  TYK_COMMAND_OPERATIONS;
};

#endif
