#include "OrkCmdManager.h"

#include "OrkArgs.h"
#include "OrkCmdObjProv.h"
#include "OrkCommand.h"
#include "OrkDatabase.h"
#include "OrkIof.h"

OrkCmdManager OrkGlobalCmdManager;

namespace {
// The read failures counted when the running command started.
long TheReadFailuresBefore = 0;

// What a command says after a failed read (a rule's refusal of the blank
// stand-in, a listing's rest) would be no answer: the failure's own line,
// and the failed command's, are all it says.
bool ReadFailedSinceStart()
{
  return OrkDatabase::ReadFailures() != TheReadFailuresBefore;
}
} // namespace

OrkCmdManager::OrkCmdManager() : ThePrompt("> "), TheErrorPrompt("Command failed...\n")
{
}

OrkCmdManager::~OrkCmdManager() = default;

bool OrkCmdManager::Run()
{
  if (!ThePrgName.IsEmpty())
    OrkIofPrintf("%s\n", static_cast<const char*>(ThePrgName));
  // The end of the input ends the loop like a command that returns 0;
  // without it a closed input would be prompted for ever.
  while (!OrkIofEndOfInput()) {
    OrkDString line;
    if (OrkIofReadLine(ThePrompt, line)) {
      if (ExecuteTyped(line) == OrkCommand::EndLoop)
        break;
    } else if (OrkIofLineRefused() && !TheErrorPrompt.IsEmpty()) {
      // A refused line is a command that failed, as its refusal says.
      OrkIofPrintf("%s\n", static_cast<const char*>(TheErrorPrompt));
    } else if (!OrkIofIsInteractive()) {
      break;
    }
  }
  return true;
}

int OrkCmdManager::Execute(const char* aLine)
{
  OrkArgs args;
  args.ParseLine(aLine);
  return ExecuteParsed(args);
}

int OrkCmdManager::ExecuteTyped(const char* aLine)
{
  OrkArgs args;
  args.ParseTypedLine(aLine);
  return ExecuteParsed(args);
}

int OrkCmdManager::ExecuteParsed(OrkArgs& aArgs)
{
  OrkDString word;
  aArgs.GetCommand(word);
  if (word.IsEmpty())
    return OrkCommand::Done;
  return ExecCommand(word, aArgs);
}

int OrkCmdManager::ExecCommand(const char* aWord, OrkArgs& aArgs)
{
  OrkCommand* command = NewCommand(aWord, true);
  if (!command)
    return OrkCommand::Done;
  if (!OrkDatabase::AllReadable()) {
    delete command;
    SayFailed();
    return OrkCommand::Failed;
  }
  if (ThePreHook)
    ThePreHook(aWord, command);
  long outerReadFailures = TheReadFailuresBefore;
  TheReadFailuresBefore = OrkDatabase::ReadFailures();
  OrkIofSilenceTest outerSilence = OrkIofSilenceWhen(ReadFailedSinceStart);
  int result = OrkDatabase::StartReadersCommand() ? command->Execute(aArgs) : OrkCommand::Failed;
  OrkDatabase::EndReadersCommand();
  // What a command showed after a failed read is no answer: it failed.
  if (result == OrkCommand::Done && ReadFailedSinceStart())
    result = OrkCommand::Failed;
  // A command that runs others (exec) goes on after a line that failed.
  OrkIofSilenceWhen(outerSilence);
  TheReadFailuresBefore = outerReadFailures + (OrkDatabase::ReadFailures() - TheReadFailuresBefore);
  if (result == OrkCommand::Failed && !command->SaysItsFailure())
    SayFailed();
  if (ThePostHook)
    ThePostHook(aWord, command);
  delete command;
  OrkIofFlush();
  return result;
}

void OrkCmdManager::SayFailed() const
{
  if (!TheErrorPrompt.IsEmpty())
    OrkIofPrintf("%s\n", static_cast<const char*>(TheErrorPrompt));
}

OrkCommand* OrkCmdManager::NewCommand(const char* aWord, bool aToRun)
{
  OrkCommand* command = OrkCmdObjProv_New(aWord);
  if (!command && aToRun)
    OrkIofPrintf("Command %s not found...\n", aWord);
  else if (!command)
    OrkIofPrintf("Command %s not found.\n", aWord);
  return command;
}

void OrkCmdManager::HelpAll()
{
  OrkDStringOrkTmpArray names;
  OrkCmdObjProv_CommandNames(names);
  for (int i = 0; i < names.Size(); i++)
    ShortHelp(names[i]);
}

bool OrkCmdManager::ShortHelp(const char* aWord)
{
  OrkCommand* command = NewCommand(aWord, false);
  if (!command)
    return false;
  OrkIofPrintf("%-10s - %s\n", aWord, command->Help());
  delete command;
  return true;
}

bool OrkCmdManager::Help(const char* aWord)
{
  OrkCommand* command = NewCommand(aWord, false);
  if (!command)
    return false;
  const char* text = command->LongHelp();
  OrkIofPrintf("%s\n", text ? text : command->Help());
  delete command;
  return true;
}
