// The list of all projects.
#ifndef CGICMDSHOWPROJECTS_H
#define CGICMDSHOWPROJECTS_H

#include "CgiCommand.h"

class CgiCmdShowProjects : public CgiCommand
{
  CGI_COMMAND_OPERATIONS;
};

#endif
