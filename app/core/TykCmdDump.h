// Writes the persons and projects of the time database, with resources and
// every user's time records, to a dump file.
#ifndef TYKCMDDUMP_H
#define TYKCMDDUMP_H

#include "OrkCommand.h"
#include "TykCmdProv.h"

class OrkDString;
class QamSaveStream;

class TykCmdDump : public OrkCommand
{
  TYK_COMMAND_OPERATIONS;

  // The whole database into an open stream; needs a transaction.
  static void WriteDump(QamSaveStream& aStream);

private:
  // Creates (or empties) the file readable by its owner only: a dump holds
  // the password hashes.
  static bool CreatePrivate(const OrkDString& aFileName);
};

#endif
