// A quoted text with backslash escapes (OrkDString::UnescapedOf); the text
// is the decoded content between the open and close characters. A NUL byte
// before the close character makes no quoted text.
#ifndef QAMQSTRINGTOKEN_H
#define QAMQSTRINGTOKEN_H

#include "QamToken.h"

class QamQStringToken : public QamTokenOf<QamQStringToken>
{
public:
  QamQStringToken() = default;
  QamQStringToken(const QamQStringToken& aOther) = default;
  // aQuotes holds the open and the close character.
  QamQStringToken(const char* aQuotes, const char* aName);
  ~QamQStringToken() override;

  void Copy(const QamToken& aOther) override;
  bool Match(QamStream& aStream) override;
  bool MayStartWith(int aByte) const override;

private:
  char TheOpen = '"';
  char TheClose = '"';
};

#endif
