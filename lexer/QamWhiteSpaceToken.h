// One or more blanks and tabs.
#ifndef QAMWHITESPACETOKEN_H
#define QAMWHITESPACETOKEN_H

#include "QamToken.h"

class QamWhiteSpaceToken : public QamTokenOf<QamWhiteSpaceToken>
{
public:
  // Still matches blanks and tabs, but has the id -1 and so does not compare equal to a kind made
  // with a name.
  QamWhiteSpaceToken() = default;
  QamWhiteSpaceToken(const QamWhiteSpaceToken& aOther) = default;
  explicit QamWhiteSpaceToken(const char* aName) : QamTokenOf(aName) {}
  ~QamWhiteSpaceToken() override;

  bool Match(QamStream& aStream) override;
  bool MayStartWith(int aByte) const override;
};

#endif
