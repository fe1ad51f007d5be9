// Answers one web request: the command named by the field "cmd" fills one
// page, which is written to standard output exactly once.
#ifndef CGICMDPROCESSOR_H
#define CGICMDPROCESSOR_H

class CgiArgs;
class CgiCmdFactory;
class CgiCommand;
class HtmPage;

class CgiCmdProcessor
{
public:
  CgiCmdProcessor() = delete;

  static bool Process(CgiArgs& aRequest);
  // Runs the command on the page and prints the page unless an inner call
  // printed it already.
  static bool ExecuteCommand(const char* aName, CgiArgs& aRequest, HtmPage& aPage);
  // A new command of that name (names are case-sensitive), or null.
  static CgiCommand* FindFactory(const char* aName);
  static void AddProvider(CgiCmdFactory* aFactory);

  // A short page with an HTTP status for a request no command can answer:
  // a refused request, or a start-up that failed ("503 Service
  // Unavailable" while the database is busy).
  static void AnswerFailure(const char* aStatus, const char* aText);
  // The answer waits this long before it is written (a failed login).
  static void DelayAnswer(unsigned aMilliseconds);
  // Hands the written answer over to the web server, which ends the
  // response when its pipe closes, and lets the process go on to close its
  // databases unhurried: anything written after is dropped.
  static void EndAnswer();

private:
  static void WritePage(HtmPage& aPage);
};

#endif
