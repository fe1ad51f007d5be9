// The blocks of a dump beyond its persons and projects: the day notes
// ("Annotations", one per person, in the layout the export writes), the
// weeks persons defined without hours ("Weeks", one per person: a week's
// block holds its rows without hours, as empty blocks named by project)
// the settings of the time database ("Settings": access control and
// the time-off project) and each person's printer settings ("Printers",
// one block per person who has them). Each is written only when it holds
// something, so
// a database without any of them dumps as it always did, and a file
// without them loads as before.
#ifndef TYKBACKUPBLOCKS_H
#define TYKBACKUPBLOCKS_H

class OrkDString;
class QamRestoreStream;
class QamSaveStream;
class TykActDumpTimeRec;
class TykDumpSelection;
class TykLoadReport;

class TykBackupBlocks
{
public:
  // The day notes of every person who has one, inside the entered outer
  // block (an export writes its own "Annotations" blocks); aRecords has
  // read all records and with them most weeks.
  static void WriteAnnotations(QamSaveStream& aStream, const TykActDumpTimeRec& aRecords);
  // The defined weeks of the selection's persons in its period; a row
  // without hours is one that holds none of the records already written
  // (aRecords has read them all).
  static void WriteWeeks(QamSaveStream& aStream, const TykDumpSelection& aSelection,
                         const TykActDumpTimeRec& aRecords);
  static void WriteSettings(QamSaveStream& aStream);
  static void WritePrinters(QamSaveStream& aStream);

  // The blocks left in the entered outer block after "Persons" and
  // "Projects", in file order; an unknown one is named and skipped. Only
  // an administrator's load turns access control on (a load never turns
  // it off); a load that leaves it off says so. A person's printer block
  // loads under the rule of the person's printer (TykMayChangePrinterOf).
  // Nothing is made for a block before it is taken. The number of blocks
  // refused (each named in a line of aReport).
  static int Load(QamRestoreStream& aStream, TykLoadReport& aReport);
  // Makes each person's weeks that the day notes and weeks blocks ahead
  // name (those that load), in the order they list them, before the time
  // records make theirs: a person's weeks are dumped in the order they were
  // made, and a restore keeps it.
  static void MakeWeeks(QamRestoreStream& aStream);

private:
  // Each adds the blocks it refuses to aRefused.
  static void LoadAnnotations(QamRestoreStream& aStream, const OrkDString& aLogin, TykLoadReport& aReport,
                              int& aRefused);
  static void LoadWeeks(QamRestoreStream& aStream, const OrkDString& aLogin, TykLoadReport& aReport, int& aRefused);
  static void LoadPrinters(QamRestoreStream& aStream, TykLoadReport& aReport, int& aRefused);
  // False when an entry was refused.
  static bool LoadSettings(QamRestoreStream& aStream, TykLoadReport& aReport);
};

#endif
