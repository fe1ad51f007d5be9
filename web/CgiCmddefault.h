// The command of a request without one: the login page.
#ifndef CGICMDDEFAULT_H
#define CGICMDDEFAULT_H

#include "CgiCommand.h"

class CgiCmddefault : public CgiCommand
{
  CGI_PUBLIC_COMMAND_OPERATIONS;
};

#endif
