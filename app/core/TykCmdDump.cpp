/*
 * Dumps persons and projects to a file so that an existing dump is replaced only by a complete
 * one. Execute asks for the name and WriteWhole picks the way: a regular or new file goes through
 * ReplaceWhole, anything else is written directly. Both use DumpInto, which runs WriteDump inside
 * a transaction.
 */
#include "TykCmdDump.h"

#include "OrkArgs.h"
#include "OrkBinFile.h"
#include "OrkDate.h"
#include "OrkIof.h"
#include "QamSaveStream.h"
#include "TykActDumpPerson.h"
#include "TykActDumpProject.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykTransaction.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

TYK_COMMAND_PROVIDER(TykCmdDump, "dump", "Dump zemtra database contents.",
                     "This command dumps all time information registered in DB on text file.\n"
                     "Argument is file for the dump.\n"
                     "Usage: dump <file-name>");

int TykCmdDump::Execute(OrkArgs& aArgs)
{
  OrkDate now;
  now.SetNow();
  OrkDString defaultName;
  now.Format(defaultName, "zm${year}${month}${date}.dmp");
  OrkDString prompt;
  prompt.Format("Dump file (%s): ", (const char*)defaultName);
  OrkDString fileName;
  aArgs.GetString(prompt, fileName, defaultName);
  if (!WriteWhole(fileName))
    return 1;
  return 2;
}

void TykCmdDump::WriteDump(QamSaveStream& aStream)
{
  aStream.BeginBlock("TramvokDump");
  aStream.BeginBlock("Persons");
  WexModelOrkHandle library;
  // Persons come first, as the load command takes them first too: resources and time records name
  // persons that must be found by then.
  TykMdlPerson::GetPersonLib(library);
  TykActDumpPerson persons;
  persons.SetStream(&aStream);
  library->ForEachLibItem(persons);
  aStream.EndBlock();
  aStream.BeginBlock("Projects");
  TykMdlProject::GetProjectLib(library);
  TykActDumpProject projects;
  projects.SetStream(&aStream);
  library->ForEachLibItem(projects);
  aStream.EndBlock();
  aStream.EndBlock();
}

namespace {
enum DumpResult { NotOpened, NotWritten, Written };

DumpResult DumpInto(const char* aPath)
{
  QamSaveStream stream;
  if (!stream.Open(aPath, "Dump of zemtra DB contents"))
    return NotOpened;
  {
    TykTransaction transaction;
    TykCmdDump::WriteDump(stream);
  }
  return stream.Close() ? Written : NotWritten;
}

// A link is followed: the dump replaces the file it names, not the link.
OrkDString Resolved(const OrkDString& aFileName)
{
  // For a file that does not exist yet realpath gives null, and the name is used as it was typed;
  // freeing null does nothing.
  char* resolved = realpath(aFileName, nullptr);
  OrkDString target = resolved ? resolved : static_cast<const char*>(aFileName);
  free(resolved);
  return target;
}

// A new file beside the target (mkstemp makes it 0600) takes its place
// once it is whole and on the disk.
DumpResult ReplaceWhole(const OrkDString& aTarget)
{
  OrkDString partial;
  partial.Format("%s.partial.XXXXXX", static_cast<const char*>(aTarget));
  // mkstemp writes the final name over the X's, so it needs a buffer of its own, with room for the
  // closing zero.
  std::vector<char> path(partial.Length() + 1);
  memcpy(path.data(), static_cast<const char*>(partial), path.size());
  int descriptor = mkstemp(path.data());
  if (descriptor < 0)
    return NotOpened;
  DumpResult result = DumpInto(path.data());
  // The stream opened the file by its name, but fsync works on the file and not on the descriptor,
  // so it covers what the stream wrote.
  bool kept = result == Written && fsync(descriptor) == 0;
  // The close comes first so that it runs after a failure too; the rename happens only when all
  // before it went well. Until then the old dump is untouched.
  kept = close(descriptor) == 0 && kept && rename(path.data(), aTarget) == 0;
  if (!kept) {
    unlink(path.data());
    return result == NotOpened ? NotOpened : NotWritten;
  }
  OrkBinFile::SyncDirectory(aTarget);
  return Written;
}
} // namespace

bool TykCmdDump::WriteWhole(const OrkDString& aFileName)
{
  OrkDString target = Resolved(aFileName);
  struct stat info;
  // Only a file can be replaced: a terminal or a pipe is written as it is.
  bool inPlace = stat(target, &info) == 0 && !S_ISREG(info.st_mode);
  // A target that does not exist fails the stat and is therefore made by ReplaceWhole.
  DumpResult result = inPlace ? DumpInto(target) : ReplaceWhole(target);
  if (result == NotOpened)
    OrkIofPrintf("Cannot open output file %s.\n", static_cast<const char*>(aFileName));
  else if (result == NotWritten)
    OrkIofPrintf("Cannot write output file %s.\n", static_cast<const char*>(aFileName));
  return result == Written;
}
