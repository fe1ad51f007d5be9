// The login page.
#ifndef CGICMDLOGIN_H
#define CGICMDLOGIN_H

#include "CgiCommand.h"

class CgiCmdLogin : public CgiCommand
{
  CGI_COMMAND_OPERATIONS;
};

#endif
