// Reads a dump file into the time database: persons are created or
// updated, projects created or updated with their resources and time
// records. A file that does not parse, or whose outer block is not a dump,
// changes nothing.
#ifndef TYKCMDLOAD_H
#define TYKCMDLOAD_H

#include "OrkCommand.h"
#include "TykCmdProv.h"

class OrkDString;
class QamRestoreStream;

class TykCmdLoad : public OrkCommand
{
  TYK_COMMAND_OPERATIONS;

private:
  // False, after telling where, when the file is no dump.
  static bool CheckDump(QamRestoreStream& aStream, const OrkDString& aFileName);
  // Line of the outer block's "%": the first one outside comment lines.
  static int OuterBlockLine(const OrkDString& aFileName);
  static void LoadPersons(QamRestoreStream& aStream);
  static void LoadProjects(QamRestoreStream& aStream);
};

#endif
