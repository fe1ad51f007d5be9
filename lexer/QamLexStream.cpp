/*
 * Scan steps over ignored tokens until LongestMatch gives a kept kind, and falls back to one
 * single byte where no kind matches. Next wraps Scan and makes the end of the file an error; a
 * failed Check is one too. The first error clears TheOkFlag, after which Next, NextAt and Check
 * return false without reading or printing, so a client can chain steps and test the last result.
 * The stream owns the token kinds it scans with.
 */
#include "QamLexStream.h"

#include "OrkAssert.h"
#include "QamTokenDefs.h"

QamLexStream::~QamLexStream()
{
  for (int i = 0; i < TheTokens.Size(); i++)
    delete TheTokens[i];
}

bool QamLexStream::Open(const char* aName)
{
  // The flag is false until an open succeeds, so Next does not scan before that.
  TheOkFlag = TheFile.Open(aName);
  return TheOkFlag;
}

bool QamLexStream::OpenText(const char* aName, const std::string& aText)
{
  TheOkFlag = TheFile.OpenText(aName, aText);
  return TheOkFlag;
}

void QamLexStream::AddToken(const QamToken* aToken)
{
  OrkAssertText(aToken != nullptr, "aToken");
  // A clone is kept because IgnToken marks the kind and matching can store text in it; the
  // caller's token stays unchanged.
  TheTokens.Append(aToken->Clone());
}

void QamLexStream::IgnToken(const QamToken* aToken)
{
  AddToken(aToken);
  TheTokens[TheTokens.Size() - 1]->SetIgnore();
}

bool QamLexStream::Next()
{
  if (TheOkFlag && !Scan())
    Error("Unexpected end of file.");
  return TheOkFlag;
}

bool QamLexStream::Next(const QamToken& aKind)
{
  return Next() && Check(aKind);
}

bool QamLexStream::Next(char aChar)
{
  return Next() && Check(aChar);
}

bool QamLexStream::Check(const QamToken& aKind)
{
  if (!TheOkFlag)
    return false;
  TheOkFlag = TheCurrentToken && *TheCurrentToken == aKind;
  if (!TheOkFlag)
    PrintSyntaxError();
  return TheOkFlag;
}

bool QamLexStream::Check(char aChar)
{
  if (!TheOkFlag || TheCurrentToken)
    return TheOkFlag;
  TheOkFlag = TheCurrentChar == aChar;
  if (!TheOkFlag)
    PrintSyntaxError();
  return TheOkFlag;
}

void QamLexStream::Error(const char* aMessage)
{
  TheOkFlag = false;
  PrintError(aMessage);
}

void QamLexStream::ErrorAt(long aPosition, const char* aMessage)
{
  TheOkFlag = false;
  PrintErrorAt(aPosition, aMessage);
}

bool QamLexStream::NextAt(long aPosition, char aChar)
{
  if (!TheOkFlag)
    return false;
  if (!Scan())
    ErrorAt(aPosition, "Unexpected end of file.");
  else if (aChar != 0 && (TheCurrentToken || TheCurrentChar != aChar))
    ErrorAt(aPosition, "");
  return TheOkFlag;
}

void QamLexStream::PrintError(const char* aMessage)
{
  // The position is already past the current item.
  PrintErrorAt(TheFile.GetPosition(), aMessage);
}

void QamLexStream::PrintErrorAt(long aPosition, const char* aMessage)
{
  OrkDString name;
  OrkDString lineText;
  TheFile.GetFileName(name);
  int line = TheFile.LineNumber(aPosition);
  TheFile.GetLineText(line, lineText);
  if (TheErrorLine == 0)
    TheErrorLine = line;
  if (TheErrorFunction) {
    TheErrorFunction("Error in %s line %d.", static_cast<const char*>(name), line);
    TheErrorFunction("%s", static_cast<const char*>(lineText));
    // Syntax errors come with an empty message: the place and the line text are all that is
    // printed.
    if (*aMessage)
      TheErrorFunction("%s", aMessage);
    return;
  }
  FILE* out = OrkDiagnosticStream();
  fprintf(out, "Error in %s line %d.\n%s\n", static_cast<const char*>(name), line,
          static_cast<const char*>(lineText));
  if (*aMessage)
    fprintf(out, "%s\n", aMessage);
  fflush(out);
}

void QamLexStream::GetText(OrkDString& aOut) const
{
  if (!TheOkFlag)
    aOut = "";
  else if (TheCurrentToken)
    TheCurrentToken->GetText(aOut);
  else
    aOut.Format("%c", TheCurrentChar);
}

void QamLexStream::GetToken(QamToken& aOut) const
{
  // A single character has no token, so TokUndefined is copied in its place.
  aOut.Copy(TheCurrentToken ? *TheCurrentToken : TokUndefined);
}

QamToken* QamLexStream::LongestMatch()
{
  long start = TheFile.GetPosition();
  long bestEnd = start;
  QamToken* best = nullptr;
  int first;
  if (!TheFile.GetByte(first))
    return nullptr;
  TheFile.SetPosition(start);
  for (int i = 0; i < TheTokens.Size(); i++) {
    QamToken* kind = TheTokens[i];
    if (!kind->MayStartWith(first))
      continue;
    // An identifier keeps its place, so that keywords inside longer words are not cut out.
    bool protectedBest = best && *best == TokIdent;
    // Only a longer match replaces the best, so at equal length the kind added first wins: for
    // comment markers "#" and "##", the line "##x" ends both at the same byte. An empty match
    // never wins, as bestEnd begins at start.
    if (kind->Match(TheFile) && TheFile.GetPosition() > bestEnd && !protectedBest) {
      best = kind;
      bestEnd = TheFile.GetPosition();
    }
    TheFile.SetPosition(start);
  }
  // With no match this is the start again, where Scan reads the single byte.
  TheFile.SetPosition(bestEnd);
  return best;
}

bool QamLexStream::Scan()
{
  TheCurrentChar = 0;
  // Each ignored token took at least one byte, so the loop comes to an end.
  for (;;) {
    QamToken* best = LongestMatch();
    if (!best)
      break;
    TheCurrentToken = best;
    if (!best->IsIgnored())
      return true;
  }
  TheCurrentToken = nullptr;
  return TheFile.GetByte(TheCurrentChar);
}
