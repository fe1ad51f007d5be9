/*
 * Matches a run of blanks and tabs through MatchRun; a newline ends the run and stays unread.
 */
#include "QamWhiteSpaceToken.h"

QamWhiteSpaceToken::~QamWhiteSpaceToken() = default;

bool QamWhiteSpaceToken::Match(QamStream& aStream)
{
  return MatchRun(aStream, [](int aByte) { return aByte == ' ' || aByte == '\t'; });
}

bool QamWhiteSpaceToken::MayStartWith(int aByte) const
{
  return aByte == ' ' || aByte == '\t';
}
