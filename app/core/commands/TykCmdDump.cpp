/*
 * Asks for a file name, suggesting one made from the current date, and writes the time database
 * there as one nested dump block. Execute hands the path to WriteWhole, which lets TykWriteWhole
 * make the file and call WriteDump back on the opened stream. WriteDump walks the persons, then
 * the projects, and passes the records of the project walk on to the annotations and weeks.
 */
#include "TykCmdDump.h"

#include "OrkArgs.h"
#include "OrkDate.h"
#include "OrkIof.h"
#include "OrkTransaction.h"
#include "OrkTypedText.h"
#include "TykActDumpPerson.h"
#include "TykBackupBlocks.h"
#include "TykActDumpProject.h"
#include "TykDumpFormat.h"
#include "TykMdlPerson.h"
#include "TykMdlProject.h"
#include "TykUtil.h"
#include "TykWholeFile.h"

#include <cerrno>
#include <cstring>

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
  OrkDString path;
  if (!aArgs.GetPath(prompt, path, defaultName) || !aArgs.TakesAll("dump"))
    return Failed;
  if (!WriteWhole(path))
    return Failed;
  return Done;
}

void TykCmdDump::WriteDump(QamSaveStream& aStream)
{
  // Stays open until the last End, so the blocks from Persons to the printers all lie inside it.
  TykDumpFormat::Begin(aStream, TykDumpRow::Dump);
  TykDumpFormat::Begin(aStream, TykDumpRow::Persons);
  WexModelOrkHandle library;
  TykMdlPerson::GetPersonLib(library);
  TykActDumpPerson persons;
  persons.SetStream(&aStream);
  library->ForEachLibItem(persons);
  // The note goes to the user, not into the stream, and does not make the dump fail.
  if (persons.LeftOut() > 0)
    OrkIofPrintf("%s\n", TykActDumpPerson::LeftOutNote);
  TykDumpFormat::End(aStream);
  TykDumpFormat::Begin(aStream, TykDumpRow::Projects);
  TykMdlProject::GetProjectLib(library);
  TykActDumpProject projects;
  projects.SetStream(&aStream);
  library->ForEachLibItem(projects);
  TykDumpFormat::End(aStream);
  // Must follow the walk over the projects, whose records this block and the weeks take.
  TykBackupBlocks::WriteAnnotations(aStream, projects.Records());
  TykBackupBlocks::WriteWeeks(aStream, TykDumpSelection(), projects.Records());
  TykBackupBlocks::WriteSettings(aStream);
  TykBackupBlocks::WritePrinters(aStream);
  TykDumpFormat::End(aStream);
}

bool TykCmdDump::WriteWhole(const OrkDString& aPath)
{
  TykWholeFileResult result = TykWriteWhole(aPath, "Dump of zemtra DB contents", [](QamSaveStream& aStream) {
    // Opened inside the callback, so no transaction starts when the file is refused or cannot be
    // opened, and it ends before the stream is closed.
    OrkTransaction transaction(TykTimeDB, OrkTransaction::ReadsOnly());
    WriteDump(aStream);
  });
  // The other failures print nothing here, since their reason has already been said where they
  // arose.
  if (result == TykWholeFileResult::NotOpened)
    OrkIofPrintf("Cannot open output file %s. %s.\n", static_cast<const char*>(OrkPathShown(aPath)),
                 strerror(errno));
  else if (result == TykWholeFileResult::NotWritten)
    OrkIofPrintf("Cannot write output file %s: %s.\n", static_cast<const char*>(OrkPathShown(aPath)),
                 strerror(errno));
  return result == TykWholeFileResult::Written;
}
