/*
 * Matches a run of ASCII digits; the first-byte test uses the same range.
 */
#include "QamIntToken.h"

QamIntToken::~QamIntToken() = default;

bool QamIntToken::Match(QamStream& aStream)
{
  return MatchRun(aStream, [](int aByte) { return aByte >= '0' && aByte <= '9'; });
}

bool QamIntToken::MayStartWith(int aByte) const
{
  return aByte >= '0' && aByte <= '9';
}
