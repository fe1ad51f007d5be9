// One block of the block text format: a name, an optional text, nested
// blocks and entries in file order. A block owns what it holds.
#ifndef QAMBLOCK_H
#define QAMBLOCK_H

#include "OrkDString.h"
#include "OrkSortArray.h"
#include "OrkTmpArray.h"

class QamLexStream;
ORK_PTR_ARRAYS(QamBlock);
ORK_PTR_ARRAYS(QamVariable);

class QamBlock
{
public:
  // Deeper nesting is refused, so that no file can exhaust the stack.
  enum { MaxDepth = 1000 };

  explicit QamBlock(QamBlock* aParent = nullptr);
  virtual ~QamBlock();

  // Reads the block after its "%": name, optional ": text", "{", body, "}".
  // With aOutlineDepth > 0, the nested blocks that deep are checked whole
  // but kept as their heads (name, text, position): their bodies are read
  // again by Expand when they are entered, so that a long file is never
  // held parsed whole.
  bool Parse(QamLexStream& aLex, int aOutlineDepth = 0);
  // Reads again the body of a block kept as its head, from the text the
  // parse checked; nothing for a block kept whole.
  void Expand(QamLexStream& aLex);
  bool IsOutline() const { return !TheBodyKept; }
  const char* Name() const { return TheName; }
  // Where the block's head stands in the file (the lexer's Position after
  // its "%"), for messages that name its line.
  long Position() const { return ThePosition; }
  QamBlock* Parent() const { return TheParent; }
  QamBlock* FindBlock(const char* aName) const;
  QamBlock* FirstUnvisitedBlock() const;
  // The nested blocks in file order, entered or not (an entered one that
  // was left is empty), for a look ahead.
  int NumberOfBlocks() const { return TheBlocks.Size(); }
  const QamBlock& Block(int aIndex) const { return *TheBlocks[aIndex]; }
  bool IsVisited() const { return TheVisited; }
  QamVariable* FindVariable(const char* aName) const;
  // The names of the block's entries, in their order.
  void GetVariableNames(OrkDStringOrkTmpArray& aOut) const;
  void GetText(OrkDString& aText) const { aText = TheText; }
  void SetVisited() { TheVisited = true; }
  // Frees the nested blocks and entries of a block that is left for good.
  void Clear();

private:
  QamBlock(const QamBlock&) = delete;
  QamBlock& operator=(const QamBlock&) = delete;

  bool ParseHead(QamLexStream& aLex);
  bool ParseNested(QamLexStream& aLex, int aOutlineDepth);
  bool ParseEntry(QamLexStream& aLex);
  int Depth() const;
  // The index of the first nested block not yet visited.
  int SkipVisited() const;

  OrkDString TheName;
  QamBlock* TheParent;
  long ThePosition = 0;
  bool TheVisited = false;
  // False for a block whose entries and nested blocks were checked, not kept.
  bool TheBodyKept = true;
  OrkDString TheText;
  QamBlockPtrOrkTmpArray TheBlocks;
  // All nested blocks before this one were visited (blocks are never
  // unvisited again), so searches start here: walking a block's children
  // one after the other stays linear.
  mutable int TheFirstUnvisited = 0;
  QamVariablePtrOrkTmpArray TheVariables;
};

#endif
