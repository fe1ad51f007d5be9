// Writes the block text format: header comment lines, then nested blocks of
// named entries, three blanks of indentation per level.
#ifndef QAMSAVESTREAM_H
#define QAMSAVESTREAM_H

#include "OrkOutStream.h"
#include "QamEntry.h"

#include <string>
#include <string_view>
#include <vector>

class QamSaveStream
{
public:
  QamSaveStream() = default;
  virtual ~QamSaveStream();

  virtual void AddComment(const char* aText);
  virtual void Add(const char* aName, bool aValue);
  virtual void Add(const char* aName, const OrkDString& aValue);
  virtual void Add(const char* aName, const char* aValue);
  virtual void Add(const char* aName, char aValue);
  virtual void Add(const char* aName, short aValue);
  virtual void Add(const char* aName, int aValue);
  virtual void Add(const char* aName, long aValue);
  virtual void Add(const char* aName, float aValue);
  virtual void Add(const char* aName, double aValue);

  // Replaces the file and writes the header; a null title leaves out its line.
  bool Open(const OrkDString& aFileName, const char* aTitle);
  // False also when any write failed (a full disk): the file is incomplete.
  bool Close() { return TheOut.Close(); }
  bool IsOpen() const { return TheOut.IsOpen(); }
  // See OrkOutStream::SetWriteBehind.
  void SetWriteBehind() { TheOut.SetWriteBehind(); }
  void BeginBlock(const char* aName, const char* aText = nullptr);
  void EndBlock();
  // A whole block of entries, as BeginBlock, an Add per entry and EndBlock
  // would write it: a dump writes one per time record, copied into the
  // buffer in one run unless a value needs escapes. The block's name and
  // the entries' names are texts that stay where they are, unchanged, while
  // the program runs (literals): the text around the values is kept for
  // the next block whose names lie in the same places.
  void AddBlock(const char* aName, const QamEntry* aEntries, size_t aCount);
  void Indent();
  void WriteHeader(const char* aTitle);

private:
  // Writes one "name = value;" line, the value already formatted.
  void AddEntry(const char* aName, const char* aValue, int aLength);
  void AddEntry(const char* aName, const char* aValue);
  // Writes the text with its special characters escaped, plain runs in one piece.
  void PutEscaped(const char* aText);
  // A dump writes a few lines per record: a line at the current indentation
  // from pieces that need no escapes (texts, or literals whose length the
  // compiler knows) is copied into the buffer in one run.
  template <class... Pieces>
  void PutLine(const Pieces&... aPieces);
  // The length of a text that needs no escapes, or -1.
  static int PlainLength(const char* aText);
  static bool IsPlain(std::string_view aText);
  void Put(const char* aText) { TheOut.Put(aText); }
  // The text of the last block around its values, one piece before each
  // value and one after the last; a dump's blocks of time records share it.
  struct Frame
  {
    const char* TheName = nullptr;
    int TheLevel = -1;
    // The entries' names and quotes; no values.
    std::vector<QamEntry> TheEntries;
    // The pieces one after the other, and 16 bytes more: a piece is copied
    // 16 bytes at a time.
    std::string TheText;
    std::vector<size_t> TheEnds;
  };
  bool FitsFrame(const char* aName, const QamEntry* aEntries, size_t aCount) const;
  void MakeFrame(const char* aName, const QamEntry* aEntries, size_t aCount);
  void CopyFramed(char* aAt, const QamEntry* aEntries, size_t aCount) const;

  OrkOutStream TheOut;
  int TheLevel = 0;
  Frame TheFrame;
};

#endif
