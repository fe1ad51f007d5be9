// The dump's format in one place: each block a dump holds, the entries of
// each block and what kind of value each entry holds. The writers write
// through it by row (Begin, AddText, AddNumber, AddFlag, AddBlock), so no
// writer names a block or an entry itself; the readers name them by row
// too (Name, Is) and check each text entry by the rule of its kind, and the
// table in docs/backups.md lists the same rows.
#ifndef TYKDUMPFORMAT_H
#define TYKDUMPFORMAT_H

#include "OrkTypedText.h"

#include <cstddef>
#include <string_view>

class OrkRefusal;
class QamRestoreStream;
class QamSaveStream;
struct QamEntry;

// What an entry of a dump (or a block's own text, after its name) holds.
enum class TykDumpKind { None, Id, Login, Line, Lines, Number, Flag, Date };

// The rows of the format, in the table's order: a block's own row (its
// name and the kind of its text) before the rows of its entries.
enum class TykDumpRow {
  Dump,
  Persons,
  Person,
  PersonFirstName,
  PersonSurname,
  PersonDirectory,
  PersonEmployeeNumber,
  PersonEmailAddress,
  PersonPhoneWork,
  PersonPhonePriv,
  PersonPasswd,
  PersonCGIFlag,
  Projects,
  Project,
  ProjectDescription,
  ProjectCustNumber,
  ProjectBillable,
  ProjectClosed,
  ProjectTimeEstimate,
  ProjectRemarks,
  ProjectCreator,
  ProjectCreationDate,
  Resources,
  Resource,
  ResourceId,
  ResourceNormalRate,
  ResourceOvertimeRate,
  ResourceClosed,
  TimeRecs,
  TimeRec,
  TimeRecDate,
  TimeRecType,
  TimeRecHours,
  TimeRecComment,
  TimeRecUser,
  Annotations,
  Annotation,
  AnnotationRemark,
  Weeks,
  Week,
  WeekProject,
  Settings,
  SettingsAccessControl,
  SettingsTimeOffProject,
  Printers,
  Printer,
  PrinterPrintCmd,
  PrinterFileName,
  PrinterPrintToFile,
  PrinterDocSize,
  PrinterDocOrient,
};

// One entry of a block; an empty name stands for the block's own text.
struct TykDumpEntry
{
  TykDumpRow TheRow;
  const char* TheBlock;
  const char* TheName;
  TykDumpKind TheKind;
};

class TykDumpFormat
{
public:
  // Every row, block by block in the order a dump writes them.
  static const TykDumpEntry* Entries(size_t& aCount);
  // The name a dump gives aRow: the block's for a block's own row, the
  // entry's for an entry's.
  static const char* Name(TykDumpRow aRow);
  // Whether aName, a block's name read from a dump, names the block of
  // aRow, a block's own row.
  static bool Is(const char* aName, TykDumpRow aRow);
  // The row of the entry aName in the block of aBlock, a block's own row;
  // null when the format has none ("" is the block's own text).
  static const TykDumpEntry* Find(TykDumpRow aBlock, const char* aName);
  // The rule of kept text for aRow, of a text kind (Id, Login, Line,
  // Lines).
  static OrkTextKind TextKind(TykDumpRow aRow);
  // The text entries of the entered block of aBlock, a block's own row,
  // by the rule of their kinds: refused, naming the first entry the rule
  // refuses and why.
  static OrkRefusal CheckTexts(QamRestoreStream& aStream, TykDumpRow aBlock);
  // The name of a kind, as the docs' table writes it.
  static const char* KindName(TykDumpKind aKind);

  // Enters the block of aRow, a block's own row: with its text (aText)
  // when the row's kind is a text's, without when it is None.
  static void Begin(QamSaveStream& aStream, TykDumpRow aRow, const char* aText = nullptr);
  // Leaves the entered block.
  static void End(QamSaveStream& aStream);
  // The entry of aRow, of a text kind, in the entered block: escaped and
  // in quotes.
  static void AddText(QamSaveStream& aStream, TykDumpRow aRow, const char* aValue);
  // The entry of aRow, a whole number or a date (its seconds), in digits.
  static void AddNumber(QamSaveStream& aStream, TykDumpRow aRow, long aValue);
  // The entry of aRow, a flag, as 1 or 0.
  static void AddFlag(QamSaveStream& aStream, TykDumpRow aRow, bool aValue);
  // The entry of aRow in a block written at once (AddBlock): its value as
  // the entry's kind writes it, in quotes for a text. aValue stays where
  // it is until the block is written.
  static QamEntry Entry(TykDumpRow aRow, std::string_view aValue);
  // The whole block of aRow, a block's own row without text, with
  // aEntries (made by Entry): see QamSaveStream::AddBlock.
  static void AddBlock(QamSaveStream& aStream, TykDumpRow aRow, const QamEntry* aEntries, size_t aCount);
  // A comment line of the file's head.
  static void AddComment(QamSaveStream& aStream, const char* aText);
};

#endif
