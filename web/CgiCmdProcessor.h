// Answers one web request: the command named by the field "cmd" fills one
// page, which is written to standard output exactly once.
#ifndef CGICMDPROCESSOR_H
#define CGICMDPROCESSOR_H

#include <ctime>

class CgiArgs;
class CgiCommand;
class HtmPage;
class OrkRefusal;

class CgiCmdProcessor
{
public:
  CgiCmdProcessor() = delete;

  // A request that CgiArgs refused is answered by AnswerFailure instead.
  static bool Process(CgiArgs& aRequest);
  // Runs the command on the page and prints the page unless an inner call
  // printed it already. A command that is not public runs only once the
  // login of the request is accepted (TykCgiUtil::CheckUser, asked once a
  // request); a refused login makes the page the login page instead.
  static bool ExecuteCommand(const char* aName, CgiArgs& aRequest, HtmPage& aPage);
  // A new command of that name (names are case-sensitive), or null.
  static CgiCommand* FindCommand(const char* aName);
  // One more command, found after those the program has (aName is not
  // owned: it lives as long as the program).
  static void AddCommand(const char* aName, CgiCommand* (*aMake)());

  // A short page with an HTTP status for a request no command can answer:
  // a refused request, or a start-up that failed ("503 Service
  // Unavailable" while the database is busy). The log line says aReason
  // when one is given (a start-up's, which may name files of the server),
  // else aText.
  static void AnswerFailure(const char* aStatus, const char* aText, const char* aReason = nullptr);
  // Makes the page the answer to a request that is refused or failed: the
  // status in its header, the reason on the page and on standard error,
  // which the web server keeps in its error log.
  static void Refuse(HtmPage& aPage, const char* aStatus, const char* aReason);
  // The web's form of a rule's refusal: the page of the status, with the
  // refusal's words.
  static void Refuse(HtmPage& aPage, const char* aStatus, const OrkRefusal& aRefusal);
  // Like Refuse, with a page text of its own: the reason, which may name
  // files of the server, goes to the log only.
  static void Refuse(HtmPage& aPage, const char* aStatus, const char* aReason, const char* aPageText);
  // A text of the request as a page or the log shows it: each control
  // character as "0xNN" (a NUL arrives as 0x1A), never as itself.
  static OrkDString Shown(const char* aText);
  // The answer is not written before aMilliseconds after aStart (on the
  // monotonic clock): a refused login.
  static void DelayAnswer(const timespec& aStart, long aMilliseconds);
  // Hands the written answer over to the web server, which ends the
  // response when its pipe closes, and lets the process go on to close its
  // databases unhurried: anything written after is dropped.
  static void EndAnswer();
  // SIGTERM waits from here until the process ends: what was stored is
  // answered as stored, never cut short by the server.
  static void HoldTermination();

private:
  static void WritePage(HtmPage& aPage);
};

#endif
