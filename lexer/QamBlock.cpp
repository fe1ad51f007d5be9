/*
 * Builds a tree of blocks by recursive descent: Parse reads the head, then passes nested blocks to
 * ParseNested and entries to ParseEntry until the closing brace. Below the outline depth the same
 * grammar runs on temporary objects, so errors are still found though nothing is kept. Expand
 * later seeks back to the head and parses again, this time keeping the body. FindBlock passes over
 * visited blocks, so a caller that marks each one it enters meets repeated names in file order.
 */
#include "QamBlock.h"

#include "QamLexStream.h"
#include "QamTokenDefs.h"
#include "QamVariable.h"

#include <cstring>

QamBlock::QamBlock(QamBlock* aParent) : TheParent(aParent)
{
}

QamBlock::~QamBlock()
{
  Clear();
}

void QamBlock::Clear()
{
  for (int i = 0; i < TheBlocks.Size(); i++)
    delete TheBlocks[i];
  for (int i = 0; i < TheVariables.Size(); i++)
    delete TheVariables[i];
  // Emptied arrays keep the destructor's own Clear from deleting twice, and the index must restart
  // with them.
  TheBlocks.SetSize(0);
  TheVariables.SetSize(0);
  TheFirstUnvisited = 0;
}

bool QamBlock::Parse(QamLexStream& aLex, int aOutlineDepth)
{
  // Taken before the head is read, because Expand seeks here and Parse then reads the head again.
  ThePosition = aLex.Position();
  if (!ParseHead(aLex))
    return false;
  for (;;) {
    // A file that ends here lacks a "}" after its last item: that item's
    // line is named, not the end of the file.
    if (!aLex.NextAt(aLex.Position()))
      return false;
    if (aLex.IsToken()) {
      if (!ParseEntry(aLex))
        return false;
    } else if (aLex.GetChar() == '}') {
      return true;
    } else if (aLex.GetChar() == '%') {
      if (!ParseNested(aLex, aOutlineDepth))
        return false;
    }
    // Any other character between the items is skipped.
  }
}

bool QamBlock::ParseHead(QamLexStream& aLex)
{
  if (!aLex.NextAt(aLex.Position()) || !aLex.Check(TokIdent))
    return false;
  aLex.GetText(TheName);
  if (!aLex.NextAt(aLex.Position()))
    return false;
  if (aLex.IsChar() && aLex.GetChar() == ':') {
    QamToken token;
    if (!aLex.NextAt(aLex.Position()))
      return false;
    aLex.GetToken(token);
    if (token != TokIdent && token != TokDQString) {
      aLex.Error("Syntax error");
      return false;
    }
    aLex.GetText(TheText);
    if (!aLex.NextAt(aLex.Position()))
      return false;
  }
  return aLex.Check('{');
}

bool QamBlock::ParseNested(QamLexStream& aLex, int aOutlineDepth)
{
  int depth = Depth() + 1;
  if (depth > MaxDepth) {
    aLex.Error("Blocks nested too deeply.");
    return false;
  }
  if (!TheBodyKept) {
    // The temporary block still has its parent, so Depth counts from the root and MaxDepth holds
    // in unkept bodies too.
    QamBlock checked(this);
    checked.TheBodyKept = false;
    return checked.Parse(aLex, aOutlineDepth);
  }
  // A block that fails half-way is kept with what it read.
  QamBlock* block = new QamBlock(this);
  TheBlocks.Append(block);
  // With aOutlineDepth 2, a child of the root has depth 1 and keeps its body, while its own child
  // has depth 2 and stays a head. Zero or less keeps every body.
  block->TheBodyKept = aOutlineDepth <= 0 || depth < aOutlineDepth;
  return block->Parse(aLex, aOutlineDepth);
}

bool QamBlock::ParseEntry(QamLexStream& aLex)
{
  if (!aLex.Check(TokIdent))
    return false;
  if (!TheBodyKept) {
    QamVariable checked;
    return checked.Parse(aLex);
  }
  OrkDString name;
  aLex.GetText(name);
  QamVariable* variable = new QamVariable;
  variable->SetName(name);
  TheVariables.Append(variable);
  return variable->Parse(aLex);
}

void QamBlock::Expand(QamLexStream& aLex)
{
  if (TheBodyKept)
    return;
  // Must be set before Parse, which would otherwise check the body once more and keep nothing.
  TheBodyKept = true;
  aLex.Seek(ThePosition);
  Parse(aLex);
}

int QamBlock::Depth() const
{
  int depth = 0;
  for (const QamBlock* block = TheParent; block; block = block->TheParent)
    depth++;
  return depth;
}

QamBlock* QamBlock::FindBlock(const char* aName) const
{
  for (int i = SkipVisited(); i < TheBlocks.Size(); i++)
    if (!TheBlocks[i]->TheVisited && TheBlocks[i]->TheName == aName)
      return TheBlocks[i];
  return nullptr;
}

QamBlock* QamBlock::FirstUnvisitedBlock() const
{
  int first = SkipVisited();
  return first < TheBlocks.Size() ? TheBlocks[first] : nullptr;
}

int QamBlock::SkipVisited() const
{
  // Stops at the first unvisited block: with blocks 0 and 2 visited it gives 1, so FindBlock must
  // still test the later ones.
  while (TheFirstUnvisited < TheBlocks.Size() && TheBlocks[TheFirstUnvisited]->TheVisited)
    TheFirstUnvisited++;
  return TheFirstUnvisited;
}

void QamBlock::GetVariableNames(OrkDStringOrkTmpArray& aOut) const
{
  aOut.SetSize(0);
  for (int i = 0; i < TheVariables.Size(); i++)
    aOut.Append(TheVariables[i]->Name());
}

QamVariable* QamBlock::FindVariable(const char* aName) const
{
  // Among entries of the same name the first one is found.
  for (int i = 0; i < TheVariables.Size(); i++)
    if (strcmp(TheVariables[i]->Name(), aName) == 0)
      return TheVariables[i];
  return nullptr;
}
