// A command of the command mode, created by its provider for one run.
#ifndef ORKCOMMAND_H
#define ORKCOMMAND_H

class OrkArgs;
class OrkRefusal;

class OrkCommand
{
public:
  // Results of Execute.
  enum { EndLoop = 0, Failed = 1, Done = 2 };

  OrkCommand() = default;
  // Commands are deleted through this base by the manager.
  virtual ~OrkCommand();

  virtual int Execute(OrkArgs& aArgs) = 0;
  // The one-line description.
  virtual const char* Help();
  // A longer text; null when there is none.
  virtual const char* LongHelp();
  // Whether a failure is said by the command itself in its last line (a
  // command file says how many of its lines failed, each of which said so):
  // the manager then adds no "Command failed..." of its own.
  virtual bool SaysItsFailure() const { return false; }

  // The command mode's form of a rule's answer: a refusal's words in a
  // line, and Failed, after which the manager says "Command failed...";
  // Done when the rule said ok.
  static int Answer(const OrkRefusal& aRefusal);
};

#endif
