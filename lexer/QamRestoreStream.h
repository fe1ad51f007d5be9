// Reads a whole file of the block text format into a tree of blocks, then
// lets the client walk it block by block and ask for values by name and
// type. A nested block's contents are freed when it is left: it cannot be
// entered again. A file that does not parse leaves IsOk false (the error names the
// file and the line); the blocks read before the error stay available, so a
// caller that must not act on a half-read file checks IsOk first.
#ifndef QAMRESTORESTREAM_H
#define QAMRESTORESTREAM_H

#include "OrkTmpArray.h"
#include "QamLexStream.h"

#include <functional>

class QamBlock;
class QamVariable;

class QamRestoreStream
{
public:
  QamRestoreStream() = default;
  virtual ~QamRestoreStream();

  virtual bool Get(const char* aName, bool& aValue);
  virtual bool Get(const char* aName, OrkDString& aValue);
  virtual bool Get(const char* aName, char& aValue);
  virtual bool Get(const char* aName, short& aValue);
  virtual bool Get(const char* aName, int& aValue);
  virtual bool Get(const char* aName, long& aValue);
  virtual bool Get(const char* aName, float& aValue);
  virtual bool Get(const char* aName, double& aValue);
  // Whether the current block has an entry of that name, of any type.
  bool Has(const char* aName) const { return Find(aName) != nullptr; }
  // The names of the current block's entries, in their order.
  void GetEntryNames(OrkDStringOrkTmpArray& aOut) const;

  // Opens and parses the whole file; the result says whether it could be
  // opened, IsOk whether it parsed.
  bool Open(const OrkDString& aFileName);
  // The same of the text of aFileName as the caller read it. With
  // aOutlineDepth > 0 the blocks nested that deep are checked by the parse
  // but held as their heads, and read again when entered: a long file's
  // items are never all held parsed at once. In a text that did not parse
  // they stay heads.
  bool OpenText(const OrkDString& aFileName, const std::string& aText, int aOutlineDepth = 0);
  // Why Open could not open the file, in words.
  const OrkDString& WhyNotOpen() const { return TheLex.WhyNotOpen(); }
  bool IsOpen() const { return TheOpenFlag; }
  bool IsOk() const { return TheOkFlag; }
  // The line of the first parse error, 0 while there is none.
  int ErrorLine() const { return TheLex.ErrorLine(); }
  void GetFileName(OrkDString& aName) const { TheLex.GetFileName(aName); }
  void SetErrorFunction(QamErrorFunction aFunction);

  bool BeginBlock(const char* aName, OrkDString& aText);
  bool NextBlock(OrkDString& aName, OrkDString& aText);
  void EndBlock();
  // A look ahead that enters nothing: aVisit(block) for each block of the
  // current block not entered yet whose name aWanted takes, in file order,
  // so that a client can read what comes later before it walks the blocks
  // as usual. A block visited is read whole for the visit, and let go after it.
  void LookAhead(const std::function<bool(const char* aName)>& aWanted,
                 const std::function<void(const QamBlock&)>& aVisit);
  // The line of the current block's head, for a client's message about
  // the block; 0 outside every block.
  int BlockLine() const;

private:
  QamRestoreStream(const QamRestoreStream&) = delete;
  QamRestoreStream& operator=(const QamRestoreStream&) = delete;

  bool Opened(bool aOpened);
  void Parse();
  void EnterBlock(QamBlock* aBlock, OrkDString& aText);
  // The first entry of that name in the current block; stops when no block is current.
  QamVariable* Find(const char* aName) const;

  QamLexStream TheLex;
  bool TheOpenFlag = false;
  QamBlock* TheCurrentBlock = nullptr;
  QamBlock* TheRootBlock = nullptr;
  bool TheOkFlag = false;
  QamErrorFunction TheErrorFunction = nullptr;
  int TheOutlineDepth = 0;
};

#endif
