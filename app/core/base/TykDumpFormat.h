// The dump's format in one place: each block a dump holds, the entries of
// each block and what kind of value each entry holds. The writers write no
// entry this table lacks (a test holds them to it), the load checks each
// text entry by the rule of its kind, and the table in docs/backups.md
// lists the same rows.
#ifndef TYKDUMPFORMAT_H
#define TYKDUMPFORMAT_H

#include "OrkTypedText.h"

#include <cstddef>

class OrkRefusal;
class QamRestoreStream;

// What an entry of a dump (or a block's own text, after its name) holds.
enum class TykDumpKind { None, Id, Login, Line, Lines, Number, Flag, Date };

// One entry of a block; an empty name stands for the block's own text.
struct TykDumpEntry
{
  const char* TheBlock;
  const char* TheName;
  TykDumpKind TheKind;
};

class TykDumpFormat
{
public:
  // Every row, block by block in the order a dump writes them.
  static const TykDumpEntry* Entries(size_t& aCount);
  // The row of aName in aBlock ("" for the block's text); null when the
  // format has none.
  static const TykDumpEntry* Find(const char* aBlock, const char* aName);
  // Whether aBlock is a block of the format.
  static bool HasBlock(const char* aBlock);
  // The rule of kept text for an entry of a text kind (Id, Login, Line,
  // Lines); the entry must be one of them.
  static OrkTextKind TextKind(const char* aBlock, const char* aName);
  // The text entries of the entered aBlock by the rule of their kinds:
  // refused, naming the first entry the rule refuses and why.
  static OrkRefusal CheckTexts(QamRestoreStream& aStream, const char* aBlock);
  // The name of a kind, as the docs' table writes it.
  static const char* KindName(TykDumpKind aKind);
};

#endif
