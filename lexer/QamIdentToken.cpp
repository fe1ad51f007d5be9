/*
 * Recognises an identifier by refusing a leading digit, then taking the run of letters, digits and
 * underscores.
 */
#include "QamIdentToken.h"

#include "QamStream.h"

namespace {
bool IsDigit(int aByte)
{
  return aByte >= '0' && aByte <= '9';
}

// Only ASCII letters: bytes above 127 come out negative and never fit.
bool IsIdentByte(int aByte)
{
  return IsDigit(aByte) || aByte == '_' || (aByte >= 'A' && aByte <= 'Z') || (aByte >= 'a' && aByte <= 'z');
}
} // namespace

QamIdentToken::~QamIdentToken() = default;

bool QamIdentToken::Match(QamStream& aStream)
{
  long start = aStream.GetPosition();
  int first;
  bool startsWithDigit = aStream.GetByte(first) && IsDigit(first);
  // The byte was only peeked at: MatchRun has to start at the first byte of the word.
  aStream.SetPosition(start);
  return !startsWithDigit && MatchRun(aStream, IsIdentByte);
}

bool QamIdentToken::MayStartWith(int aByte) const
{
  return IsIdentByte(aByte) && !IsDigit(aByte);
}
