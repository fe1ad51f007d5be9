// Reads a dump file into the time database: persons are created or
// updated, projects created or updated with their resources and time
// records. A file that does not parse, or whose outer block is not a dump,
// changes nothing.
#ifndef TYKCMDLOAD_H
#define TYKCMDLOAD_H

#include "OrkCommand.h"
#include "TykCmdProv.h"
#include "TykMdlPerson.h"

#include <functional>

class OrkDString;
class QamRestoreStream;

class TykCmdLoad : public OrkCommand
{
  TYK_COMMAND_OPERATIONS;

  // Where the lines of a load go: the console here, the log in the import
  // window.
  using Log = void (*)(const char* aFormat, ...);
  // Reads one person block into the person; aCreated when the load made it.
  using PersonLoader = std::function<void(TykMdlPersonOrkHandle& aPerson, bool aCreated)>;
  // The item blocks of the entered "Persons" or "Projects" block.
  static void LoadPersons(QamRestoreStream& aStream, Log aLog, const PersonLoader& aLoad);
  static void LoadProjects(QamRestoreStream& aStream, Log aLog);

private:
  // False, after telling where, when the file is no dump.
  static bool CheckDump(QamRestoreStream& aStream, const OrkDString& aFileName);
  // Line of the outer block's "%": the first one outside comment lines.
  static int OuterBlockLine(const OrkDString& aFileName);
};

#endif
