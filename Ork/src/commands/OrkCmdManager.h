// The command interpreter of the command mode: prompts, reads a line, runs
// the command named by its first word and reports failures, until a
// command returns 0 or standard input ends. All printing and reading goes
// through the interactive console helpers, so nothing happens while the
// program is not interactive.
#ifndef ORKCMDMANAGER_H
#define ORKCMDMANAGER_H

#include "OrkDString.h"

class OrkArgs;
class OrkCommand;

typedef void (*OrkCmdHook)(const char* aWord, OrkCommand* aCommand);

class OrkCmdManager
{
public:
  OrkCmdManager();
  virtual ~OrkCmdManager();

  // The command loop; true when it ended (a command returned 0, or no
  // further line can be read).
  bool Run();
  // Runs a line of a command file, its words as the file holds them.
  int Execute(const char* aLine);
  // Runs a line typed on the console and kept in ISO-8859-1.
  int ExecuteTyped(const char* aLine);
  int ExecCommand(const char* aWord, OrkArgs& aArgs);
  void HelpAll();
  bool ShortHelp(const char* aWord);
  bool Help(const char* aWord);

  void SetPrgName(const char* aText) { ThePrgName = aText; }
  void SetPrompt(const char* aText) { ThePrompt = aText; }
  void SetErrorPrompt(const char* aText) { TheErrorPrompt = aText; }
  void SetPreHook(OrkCmdHook aHook) { ThePreHook = aHook; }
  void SetPostHook(OrkCmdHook aHook) { ThePostHook = aHook; }

private:
  OrkCmdManager(const OrkCmdManager&) = delete;
  OrkCmdManager& operator=(const OrkCmdManager&) = delete;

  // The command of the word, or the "not found" line (of a run or of a
  // help request) and null.
  OrkCommand* NewCommand(const char* aWord, bool aToRun);
  // The error prompt ("Command failed..."), after a failed command.
  void SayFailed() const;
  // Runs the command that the parsed line names.
  int ExecuteParsed(OrkArgs& aArgs);

  OrkDString ThePrompt;
  OrkDString TheErrorPrompt;
  OrkDString ThePrgName;
  OrkCmdHook ThePreHook = nullptr;
  OrkCmdHook ThePostHook = nullptr;
};

// The command manager of the program.
extern OrkCmdManager OrkGlobalCmdManager;

#endif
