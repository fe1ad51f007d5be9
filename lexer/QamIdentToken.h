// Letters, digits and underscores, not beginning with a digit.
#ifndef QAMIDENTTOKEN_H
#define QAMIDENTTOKEN_H

#include "QamToken.h"

class QamIdentToken : public QamTokenOf<QamIdentToken>
{
public:
  QamIdentToken() = default;
  QamIdentToken(const QamIdentToken& aOther) = default;
  explicit QamIdentToken(const char* aName) : QamTokenOf(aName) {}
  ~QamIdentToken() override;

  bool Match(QamStream& aStream) override;
  bool MayStartWith(int aByte) const override;
};

#endif
