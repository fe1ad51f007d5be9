// A marker and the rest of its line; the text is what follows the marker.
#ifndef QAMCOMMENTTOKEN_H
#define QAMCOMMENTTOKEN_H

#include "QamToken.h"

class QamCommentToken : public QamTokenOf<QamCommentToken>
{
public:
  QamCommentToken() = default;
  QamCommentToken(const QamCommentToken& aOther) = default;
  QamCommentToken(const char* aMarker, const char* aName) : QamTokenOf(aName), TheMarker(aMarker) {}
  ~QamCommentToken() override;

  void Copy(const QamToken& aOther) override;
  bool Match(QamStream& aStream) override;
  bool MayStartWith(int aByte) const override;

private:
  OrkDString TheMarker;
};

#endif
