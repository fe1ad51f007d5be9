/*
 * Takes a decimal number with a point or an exponent from the stream. Match feeds byte after byte
 * to a RealScan until one is refused or the file ends, then keeps the text and the position behind
 * it only if IsReal agrees.
 */
#include "QamRealToken.h"

#include "QamStream.h"

namespace {
// What has been taken so far; "part" is the mantissa or the current exponent.
struct RealScan
{
  bool partHasDigit = false;
  bool partHasSign = false;
  bool pointTaken = false;
  bool exponentTaken = false;

  bool Take(int aByte)
  {
    if (aByte >= '0' && aByte <= '9')
      return partHasDigit = true;
    if (aByte == '-' || aByte == '+') {
      if (partHasDigit || partHasSign)
        return false;
      return partHasSign = true;
    }
    if (aByte == '.') {
      if (pointTaken)
        return false;
      return pointTaken = true;
    }
    if (aByte == 'e' || aByte == 'E') {
      if (!partHasDigit)
        return false;
      // The exponent starts as a fresh part: in 1e-5 the minus passes because the mantissa's digit
      // no longer counts.
      partHasDigit = partHasSign = false;
      return exponentTaken = true;
    }
    return false;
  }

  bool IsReal() const { return (pointTaken || exponentTaken) && (!exponentTaken || partHasDigit); }
};
} // namespace

QamRealToken::~QamRealToken() = default;

bool QamRealToken::Match(QamStream& aStream)
{
  long start = aStream.GetPosition();
  long end = start;
  RealScan scan;
  OrkDString text;
  int byte;
  while (aStream.GetByte(byte) && scan.Take(byte)) {
    text += static_cast<char>(byte);
    // Noted after each accepted byte, since GetByte has already moved past the one that Take
    // refuses.
    end = aStream.GetPosition();
  }
  bool matched = scan.IsReal();
  aStream.SetPosition(matched ? end : start);
  if (matched)
    TheText = text;
  return matched;
}

bool QamRealToken::MayStartWith(int aByte) const
{
  return (aByte >= '0' && aByte <= '9') || aByte == '-' || aByte == '+' || aByte == '.';
}
