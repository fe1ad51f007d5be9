// One web command: fills the page that answers a request. The processor lets
// a command run only for a login it has checked, unless the command says it
// is public (the login page and the default).
#ifndef CGICOMMAND_H
#define CGICOMMAND_H

class CgiArgs;
class HtmPage;

class CgiCommand
{
public:
  virtual ~CgiCommand();
  virtual bool Execute(CgiArgs& aRequest, HtmPage& aPage) = 0;
  // Whether anybody may run the command, without a login.
  virtual bool IsPublic() const;
};

// The operation every command class declares.
#define CGI_COMMAND_OPERATIONS \
public:                        \
  bool Execute(CgiArgs& aRequest, HtmPage& aPage) override

// Those of a command that anybody may run.
#define CGI_PUBLIC_COMMAND_OPERATIONS \
  CGI_COMMAND_OPERATIONS;             \
  bool IsPublic() const override { return true; }

#endif
