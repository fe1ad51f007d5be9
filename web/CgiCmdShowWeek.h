// The choice of one of the user's weeks for its report.
#ifndef CGICMDSHOWWEEK_H
#define CGICMDSHOWWEEK_H

#include "CgiCommand.h"

class CgiCmdShowWeek : public CgiCommand
{
  CGI_COMMAND_OPERATIONS;
};

#endif
