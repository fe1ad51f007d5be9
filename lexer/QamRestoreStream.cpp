/*
 * Turns a block text into a tree and lets a client walk it. Open or OpenText hands the text to the
 * lexer, and Opened then parses it at once into TheRootBlock. From there TheCurrentBlock marks the
 * client's place: BeginBlock and NextBlock move it down, EndBlock moves it up to the parent, and
 * the Get calls look names up through it. TheOkFlag decides whether the lexer may be used again to
 * fill a block held as its head. BeginBlock or NextBlock must have succeeded before a Get.
 */
#include "QamRestoreStream.h"

#include "OrkAssert.h"
#include "QamBlock.h"
#include "QamTokenDefs.h"
#include "QamVariable.h"

QamRestoreStream::~QamRestoreStream()
{
  delete TheRootBlock;
}

void QamRestoreStream::SetErrorFunction(QamErrorFunction aFunction)
{
  TheErrorFunction = aFunction;
  TheLex.SetErrorFunction(aFunction);
}

bool QamRestoreStream::Open(const OrkDString& aFileName)
{
  // An object that is already open refuses without touching the lexer; after a failed try it may
  // be called again.
  return !TheOpenFlag && Opened(TheLex.Open(aFileName));
}

bool QamRestoreStream::OpenText(const OrkDString& aFileName, const std::string& aText, int aOutlineDepth)
{
  // Set before Opened, since Parse passes it on to the root block.
  TheOutlineDepth = aOutlineDepth;
  return !TheOpenFlag && Opened(TheLex.OpenText(aFileName, aText));
}

bool QamRestoreStream::Opened(bool aOpened)
{
  TheOpenFlag = aOpened;
  if (TheOpenFlag)
    Parse();
  return TheOpenFlag;
}

void QamRestoreStream::Parse()
{
  const QamToken* const kinds[] = {&TokReal, &TokInt, &TokTRUE, &TokFALSE, &TokIdent, &TokDQString};
  for (const QamToken* kind : kinds)
    TheLex.AddToken(kind);
  TheLex.IgnToken(&TokNewLine);
  TheLex.IgnToken(&TokWhiteSpace);
  TheLex.IgnToken(&TokCppComment);
  // A name that lost its "%" is refused at its own line, not at the "{"
  // after it.
  if (TheLex.Next('%') && TheLex.IsToken())
    TheLex.Error("");
  // After an error in the opening bytes no root is made, and BeginBlock and NextBlock then return
  // false.
  if (TheLex.IsOk()) {
    TheRootBlock = new QamBlock;
    TheRootBlock->Parse(TheLex, TheOutlineDepth);
  }
  TheOkFlag = TheLex.IsOk();
}

void QamRestoreStream::EnterBlock(QamBlock* aBlock, OrkDString& aText)
{
  TheCurrentBlock = aBlock;
  // Only a text that parsed is read again: its errors were said once.
  if (TheOkFlag)
    aBlock->Expand(TheLex);
  aBlock->GetText(aText);
}

bool QamRestoreStream::BeginBlock(const char* aName, OrkDString& aText)
{
  if (!TheRootBlock)
    return false;
  if (TheCurrentBlock) {
    QamBlock* block = TheCurrentBlock->FindBlock(aName);
    if (!block)
      return false;
    // The mark makes LookAhead pass the block over from now on; the root is not marked.
    block->SetVisited();
    EnterBlock(block, aText);
    return true;
  }
  if (OrkDString(TheRootBlock->Name()) == aName) {
    EnterBlock(TheRootBlock, aText);
    return true;
  }
  // A wrong root name is reported but leaves TheOkFlag as it was; a nested name that is not found
  // returns false above without a message.
  OrkDString message;
  message.Format("Qam: Different block names '%s' and '%s'\n", aName, TheRootBlock->Name());
  if (TheErrorFunction)
    TheErrorFunction("%s", static_cast<const char*>(message));
  else
    fprintf(OrkDiagnosticStream(), "%s", static_cast<const char*>(message));
  return false;
}

bool QamRestoreStream::NextBlock(OrkDString& aName, OrkDString& aText)
{
  if (!TheRootBlock)
    return false;
  // Outside every block the answer is the root, each time it is asked.
  QamBlock* block = TheCurrentBlock ? TheCurrentBlock->FirstUnvisitedBlock() : TheRootBlock;
  if (!block)
    return false;
  if (TheCurrentBlock)
    block->SetVisited();
  aName = block->Name();
  EnterBlock(block, aText);
  return true;
}

void QamRestoreStream::EndBlock()
{
  // A call with no block current means unbalanced calls, and IsOk is false from then on.
  if (TheCurrentBlock) {
    QamBlock* left = TheCurrentBlock;
    TheCurrentBlock = left->Parent();
    // A nested block is entered once only (it was marked visited): what it
    // holds is not read again, and a long file need not stay whole in memory.
    if (TheCurrentBlock)
      left->Clear();
  } else
    TheOkFlag = false;
}

void QamRestoreStream::LookAhead(const std::function<bool(const char* aName)>& aWanted,
                                 const std::function<void(const QamBlock&)>& aVisit)
{
  if (TheCurrentBlock == nullptr)
    return;
  for (int i = 0; i < TheCurrentBlock->NumberOfBlocks(); i++) {
    const QamBlock& block = TheCurrentBlock->Block(i);
    if (block.IsVisited() || !aWanted(block.Name()))
      continue;
    // A tree parsed to its full depth can be shown as it stands. After a parse error nothing is
    // read again, so the visitor may get a mere head.
    if (!TheOkFlag || TheOutlineDepth == 0) {
      aVisit(block);
      continue;
    }
    // Read again from the head, with every nested block whole.
    QamBlock whole(TheCurrentBlock);
    TheLex.Seek(block.Position());
    whole.Parse(TheLex);
    // The block lives only for this round of the loop: the visitor must copy what it wants to
    // keep.
    aVisit(whole);
  }
}

int QamRestoreStream::BlockLine() const
{
  return TheCurrentBlock ? TheLex.LineOf(TheCurrentBlock->Position()) : 0;
}

void QamRestoreStream::GetEntryNames(OrkDStringOrkTmpArray& aOut) const
{
  OrkAssertText(TheCurrentBlock != nullptr, "TheCurrentBlock");
  TheCurrentBlock->GetVariableNames(aOut);
}

QamVariable* QamRestoreStream::Find(const char* aName) const
{
  OrkAssertText(TheCurrentBlock != nullptr, "TheCurrentBlock");
  return TheCurrentBlock->FindVariable(aName);
}

bool QamRestoreStream::Get(const char* aName, OrkDString& aValue)
{
  // False covers both a name that is missing and a value that cannot be had as this type.
  QamVariable* variable = Find(aName);
  return variable && variable->GetString(aValue);
}

bool QamRestoreStream::Get(const char* aName, int& aValue)
{
  QamVariable* variable = Find(aName);
  return variable && variable->GetInt(aValue);
}

bool QamRestoreStream::Get(const char* aName, long& aValue)
{
  // Read whole, so that longs beyond 32 bits come back unchanged.
  QamVariable* variable = Find(aName);
  return variable && variable->GetLong(aValue);
}

bool QamRestoreStream::Get(const char* aName, double& aValue)
{
  QamVariable* variable = Find(aName);
  return variable && variable->GetReal(aValue);
}

// The narrower types read through the wider ones and convert.
template <class Narrow, class Wide>
static bool GetAs(QamRestoreStream& aStream, const char* aName, Narrow& aValue)
{
  // Used only after Get has succeeded, so a failed call leaves aValue as the caller set it.
  Wide wide;
  if (!aStream.Get(aName, wide))
    return false;
  // The cast checks no range: 300 read into an 8-bit char comes out as 44.
  aValue = static_cast<Narrow>(wide);
  return true;
}

bool QamRestoreStream::Get(const char* aName, char& aValue)
{
  return GetAs<char, int>(*this, aName, aValue);
}

bool QamRestoreStream::Get(const char* aName, short& aValue)
{
  return GetAs<short, int>(*this, aName, aValue);
}

bool QamRestoreStream::Get(const char* aName, float& aValue)
{
  return GetAs<float, double>(*this, aName, aValue);
}

bool QamRestoreStream::Get(const char* aName, bool& aValue)
{
  // Goes through char and int, because a bool is saved as the number 1 or 0.
  char value;
  if (!Get(aName, value))
    return false;
  aValue = value != 0;
  return true;
}
