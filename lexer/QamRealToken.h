// A decimal number with a point or an exponent, optionally signed:
// 1.5, .5, 5., -1.5 and 1e5 are reals; 15, -5 and 1e are not.
#ifndef QAMREALTOKEN_H
#define QAMREALTOKEN_H

#include "QamToken.h"

class QamRealToken : public QamTokenOf<QamRealToken>
{
public:
  QamRealToken() = default;
  QamRealToken(const QamRealToken& aOther) = default;
  explicit QamRealToken(const char* aName) : QamTokenOf(aName) {}
  ~QamRealToken() override;

  bool Match(QamStream& aStream) override;
  bool MayStartWith(int aByte) const override;
};

#endif
