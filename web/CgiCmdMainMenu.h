// The main menu, the first page after the login.
#ifndef CGICMDMAINMENU_H
#define CGICMDMAINMENU_H

#include "CgiCommand.h"

class CgiCmdMainMenu : public CgiCommand
{
  CGI_COMMAND_OPERATIONS;
};

#endif
