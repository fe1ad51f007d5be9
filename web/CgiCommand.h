// One web command: fills the page that answers a request.
#ifndef CGICOMMAND_H
#define CGICOMMAND_H

class CgiArgs;
class HtmPage;

class CgiCommand
{
public:
  virtual ~CgiCommand();
  virtual bool Execute(CgiArgs& aRequest, HtmPage& aPage) = 0;
};

// The operation every command class declares.
#define CGI_COMMAND_OPERATIONS \
public:                        \
  bool Execute(CgiArgs& aRequest, HtmPage& aPage) override

#endif
