#include "TykCmdExec.h"

#include "OrkArgs.h"
#include "OrkCmdManager.h"
#include "OrkCmdObjProv.h"
#include "OrkFiles.h"
#include "OrkIof.h"
#include "OrkTypedText.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

TYK_COMMAND_PROVIDER(TykCmdExec, "exec", "Execute command file.",
                     "This command executes the commands of a text file, one a line.\n"
                     "It fails when the file cannot be read or one of its commands failed.\n"
                     "Usage: exec <file-name>");

namespace {
// Files that run files: one that runs itself ends here instead of
// exhausting the stack.
const int TheMaxDepth = 16;
int TheDepth = 0;

struct DepthScope
{
  DepthScope() { TheDepth++; }
  ~DepthScope() { TheDepth--; }
};

// One line run as the console runs it. A word that names no command fails
// here, where typed it only says so: in a file it is a mistake (a "laod" in
// a restore script) that the script's caller must see. So does a quote left
// open, which would take the rest of the line as one word and leave the
// command asking on standard input for what the line meant to give.
int ExecuteLine(const char* aLine)
{
  OrkArgs args;
  args.ParseLine(aLine);
  if (args.LeftQuoteOpen()) {
    OrkIofPrintf("A quote is left open: the line is not run.\n");
    return OrkCommand::Failed;
  }
  OrkDString word;
  args.GetCommand(word);
  int result = OrkGlobalCmdManager.Execute(aLine);
  return !word.IsEmpty() && OrkCmdObjProv_Find(word) < 0 ? OrkCommand::Failed : result;
}
} // namespace

// Every line runs, also after a failed one, as typed lines would; a line
// with a NUL byte is refused whole, as on the console.
int TykCmdExec::Execute(OrkArgs& aArgs)
{
  OrkDString path;
  if (!aArgs.GetPath("Command file: ", path, nullptr) || !aArgs.TakesAll("exec"))
    return Failed;
  OrkDString fileName = OrkPathShown(path);
  if (TheDepth >= TheMaxDepth) {
    OrkIofPrintf("Command file %s not run: command files run each other %d deep.\n",
                 static_cast<const char*>(fileName), TheMaxDepth);
    return Failed;
  }
  OrkDString why;
  FILE* file = OrkOpenInputStream(path, why);
  if (file == nullptr) {
    OrkIofPrintf("Cannot open command file %s: %s.\n", static_cast<const char*>(fileName), static_cast<const char*>(why));
    return Failed;
  }
  DepthScope depth;
  int failed = 0;
  char* buffer = nullptr;
  size_t capacity = 0;
  ssize_t length;
  for (int number = 1; (length = getline(&buffer, &capacity, file)) >= 0; number++) {
    std::string line(buffer, static_cast<size_t>(length));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
      line.pop_back();
    if (line.find('\0') != std::string::npos) {
      OrkIofPrintf("Line with a NUL byte refused: line %d of %s.\n", number, static_cast<const char*>(fileName));
      failed++;
      continue;
    }
    int result = ExecuteLine(line.c_str());
    if (result == Failed)
      OrkIofPrintf("Line %d of %s failed: %s\n", number, static_cast<const char*>(fileName),
                   static_cast<const char*>(OrkLineForLatin1(line.c_str(), OrkTerminalIsUtf8For(line.c_str()))));
    failed += result == Failed;
    if (result == EndLoop)
      break;
  }
  int readError = ferror(file) ? errno : 0;
  free(buffer);
  fclose(file);
  if (readError != 0) {
    OrkIofPrintf("Cannot read command file %s: %s.\n", static_cast<const char*>(fileName), strerror(readError));
    return Failed;
  }
  if (failed > 0) {
    OrkIofPrintf("%d of the commands in %s failed.\n", failed, static_cast<const char*>(fileName));
    return Failed;
  }
  return Done;
}
