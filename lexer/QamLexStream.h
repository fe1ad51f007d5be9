// The scanner under the program's text languages. A client gives it token
// kinds (some marked ignored); each step yields the longest matching token
// or, where no kind matches, one single character. It checks expected items,
// keeps an ok flag that only goes from true to false, and reports errors with
// the file name, the line number and the text of the line.
#ifndef QAMLEXSTREAM_H
#define QAMLEXSTREAM_H

#include "OrkSortArray.h"
#include "QamStream.h"
#include "QamToken.h"

ORK_PTR_ARRAYS(QamToken);

typedef void (*QamErrorFunction)(const char* aFormat, ...);

class QamLexStream
{
public:
  QamLexStream() = default;
  ~QamLexStream();

  bool Open(const char* aName);
  bool OpenText(const char* aName, const std::string& aText);
  const OrkDString& WhyNotOpen() const { return TheFile.WhyNotOpen(); }
  void AddToken(const QamToken* aToken);
  void IgnToken(const QamToken* aToken);
  void SetErrorFunction(QamErrorFunction aFunction) { TheErrorFunction = aFunction; }

  bool Next();
  bool Next(const QamToken& aKind);
  bool Next(char aChar);
  bool Check(const QamToken& aKind);
  bool Check(char aChar);
  void Error(const char* aMessage);
  void PrintSyntaxError() { PrintError(""); }
  void PrintError(const char* aMessage);

  // For readers whose items stand on lines: what is wrong is often seen
  // only at a later item, on the next line (a missing ";", a quote left
  // open). Such a reader keeps the Position of the item that the fault
  // belongs to and names the fault at its line.
  long Position() const { return TheFile.GetPosition(); }
  int LineOf(long aPosition) const { return TheFile.LineNumber(aPosition); }
  // Back to a Position, to read a part of the text again.
  void Seek(long aPosition) { TheFile.SetPosition(aPosition); }
  // Error, with the place at the line of aPosition.
  void ErrorAt(long aPosition, const char* aMessage);
  // Next, with the end of the file and, when aChar is given, any other item
  // than that character (a token as well) an error at the line of
  // aPosition.
  bool NextAt(long aPosition, char aChar = 0);

  void GetText(OrkDString& aOut) const;
  void GetToken(QamToken& aOut) const;
  int GetChar() const { return TheCurrentChar; }
  bool IsToken() const { return TheCurrentToken != nullptr; }
  bool IsChar() const { return TheCurrentToken == nullptr; }
  bool IsOk() const { return TheOkFlag; }
  // The line of the first error printed, 0 while there is none.
  int ErrorLine() const { return TheErrorLine; }
  bool Eof() const { return TheFile.Eof(); }
  void GetFileName(OrkDString& aName) const { TheFile.GetFileName(aName); }

  // One scanning step without the ok handling of Next.
  bool Scan();

private:
  QamLexStream(const QamLexStream&) = delete;
  QamLexStream& operator=(const QamLexStream&) = delete;

  // The longest match at the position among the kinds; null when none.
  QamToken* LongestMatch();
  void PrintErrorAt(long aPosition, const char* aMessage);

  QamStream TheFile;
  QamTokenPtrOrkTmpArray TheTokens;
  QamToken* TheCurrentToken = nullptr;
  int TheCurrentChar = 0;
  bool TheOkFlag = false;
  QamErrorFunction TheErrorFunction = nullptr;
  int TheErrorLine = 0;
};

#endif
