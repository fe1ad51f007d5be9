// Writes the persons and projects of the time database, with resources and
// every user's time records, then the day notes, the weeks defined without
// hours and the settings, to a dump file.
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
  // The dump goes to a new file beside the target, readable by its owner
  // only (a dump holds the password hashes), and replaces the target only
  // when it is whole and on the disk: a dump cut short (a full disk, a
  // damaged database) never passes for a backup, nor costs the old one.
  static bool WriteWhole(const OrkDString& aPath);
};

#endif
