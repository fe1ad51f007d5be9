// The time report of one of the user's weeks.
#ifndef CGICMDWEEKREPORT_H
#define CGICMDWEEKREPORT_H

#include "CgiCommand.h"

class CgiCmdWeekReport : public CgiCommand
{
  CGI_COMMAND_OPERATIONS;
};

#endif
