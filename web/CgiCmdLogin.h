// The login page, and the login of every request behind it.
#ifndef CGICMDLOGIN_H
#define CGICMDLOGIN_H

#include "CgiCommand.h"
#include "OrkDString.h"

class CgiCmdLogin : public CgiCommand
{
  CGI_PUBLIC_COMMAND_OPERATIONS;

  // The person of "User" may use the web and "Passwd" holds its password or
  // a login token of this installation: aToken is then the token the pages
  // carry on. Otherwise the page becomes the login page and false is
  // returned. A password is checked only as CgiLoginThrottle allows, from
  // the client address the web server names (REMOTE_ADDR): a refused login
  // is answered a second after its check began, a name or address locked
  // out by its failures at once with 429, an attempt that finds no waiting
  // place at once with 503 (not checked), an unusable login key or record
  // with 500; each of these writes one line with the name and the address
  // to the server's error log. A known and an unknown name take the same
  // road: an unknown name's password is hashed as a person's is. A request
  // other than POST is refused with 405: a password or token in a query
  // would end up in the server's access log.
  static bool Admit(CgiArgs& aRequest, HtmPage& aPage, OrkDString& aToken);
};

#endif
