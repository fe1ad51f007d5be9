#include "TykCmdDump.h"

#include "OrkArgs.h"
#include "OrkDate.h"
#include "OrkIof.h"
#include "QamSaveStream.h"
#include "TykActDumpPerson.h"
#include "TykActDumpProject.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykTransaction.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
  QamSaveStream stream;
  if (!CreatePrivate(fileName) || !stream.Open(fileName, "Dump of zemtra DB contents")) {
    OrkIofPrintf("Cannot open output file %s.\n", (const char*)fileName);
    return 1;
  }
  {
    TykTransaction transaction;
    WriteDump(stream);
  }
  // A dump cut short by a full disk must not pass for a backup.
  if (!stream.Close()) {
    OrkIofPrintf("Cannot write output file %s.\n", (const char*)fileName);
    return 1;
  }
  return 2;
}

void TykCmdDump::WriteDump(QamSaveStream& aStream)
{
  aStream.BeginBlock("TramvokDump");
  aStream.BeginBlock("Persons");
  WexModelOrkHandle library;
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

bool TykCmdDump::CreatePrivate(const OrkDString& aFileName)
{
  int fd = open(aFileName, O_WRONLY | O_CREAT | O_TRUNC, S_IRUSR | S_IWUSR);
  if (fd < 0)
    return false;
  bool ok = fchmod(fd, S_IRUSR | S_IWUSR) == 0;
  return close(fd) == 0 && ok;
}
