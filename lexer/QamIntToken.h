// One or more decimal digits, without sign.
#ifndef QAMINTTOKEN_H
#define QAMINTTOKEN_H

#include "QamToken.h"

// MayStartWith accepts just the bytes that a match can begin with, so a scanner may pass over this
// kind unread.
class QamIntToken : public QamTokenOf<QamIntToken>
{
public:
  QamIntToken() = default;
  QamIntToken(const QamIntToken& aOther) = default;
  explicit QamIntToken(const char* aName) : QamTokenOf(aName) {}
  ~QamIntToken() override;

  bool Match(QamStream& aStream) override;
  bool MayStartWith(int aByte) const override;
};

#endif
