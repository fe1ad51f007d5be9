// Reads a dump file into the time database: persons are created or
// updated, projects created or updated with their resources and time
// records. A file that does not parse, or whose outer block is not a dump,
// changes nothing.
#ifndef TYKCMDLOAD_H
#define TYKCMDLOAD_H

#include "OrkCommand.h"
#include "TykCmdProv.h"

#include <string>

class OrkDString;
class OrkRefusal;
class QamRestoreStream;
class TykLoadReport;

class TykCmdLoad : public OrkCommand
{
  TYK_COMMAND_OPERATIONS;

  // Where the lines of a load go: the console here, the log in the import
  // window.
  using Log = void (*)(const char* aFormat, ...);
  // Whether the real user may load at all: once group access control is
  // on, only an administrator loads, as only administrators open the
  // import window then.
  static OrkRefusal MayLoad();
  // Loads the entered outer block (LoadContents) in one transaction,
  // committed unless the load fails as a whole, and then tells the report's
  // lines into aLog: those of a change only when it was committed. True when
  // it was. The load and the import window load here.
  static bool LoadAndCommit(QamRestoreStream& aStream, Log aLog, TykLoadReport& aReport);
  // Reads the dump (an input a user names: a regular file, read in one
  // open) into aText, as ISO-8859-1 (ToLatin1), and parses it into
  // aStream, which holds a copy of it and each item block as its head
  // until it is entered. False, after saying why in aLog, when it cannot
  // be read or loaded. aLogAsIs writes what quotes the file's bytes. The load and the
  // import window read their files here.
  static bool OpenDump(const OrkDString& aFileName, QamRestoreStream& aStream, std::string& aText, Log aLog,
                       Log aLogAsIs);

private:
  // The "Persons" and "Projects" blocks of the entered outer block, then
  // the others in file order (day notes, defined weeks, settings). The
  // password and the web flag of a person are taken for a person the load
  // makes, for the real user's own person, or from an administrator, by
  // the person editor's rules. A block is taken whole or refused whole,
  // and nothing is made for it before: each one left alone or not loaded
  // is named in a line of aReport. What was left out (time records
  // discarded, blocks refused) is added to it, and its numbers are said.
  // The weeks a person's day notes and weeks blocks name are made in the
  // order they list them. False, after saying why, when the load must fail
  // as a whole: a project, or the list of persons or projects, is full.
  static bool LoadContents(QamRestoreStream& aStream, TykLoadReport& aReport);
  // False, after telling where, when the file is no dump.
  static bool CheckDump(QamRestoreStream& aStream, const OrkDString& aFileName, const std::string& aText);
  // The text as the load parses it: as it is when it is ISO-8859-1 text;
  // converted to ISO-8859-1 when it is UTF-8 that ISO-8859-1 can hold, with
  // a line that says so. False, after naming the line and the first
  // character ISO-8859-1 lacks (or the byte that is no UTF-8), when it
  // cannot be loaded: its names would be stored wrong.
  static bool ToLatin1(const OrkDString& aFileName, std::string& aText, Log aLog, Log aLogAsIs);
  // False, after naming the line of the first NUL byte in aText, when it
  // holds one.
  static bool NoNul(const OrkDString& aFileName, const std::string& aText, Log aLog);
  // Line of the outer block's "%": the first one outside comment lines.
  static int OuterBlockLine(const std::string& aText);
};

#endif
