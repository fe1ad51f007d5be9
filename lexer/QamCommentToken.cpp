/*
 * Matches a marker byte by byte and takes what follows as the text, up to a newline or the end of
 * the file.
 */
#include "QamCommentToken.h"

#include "QamStream.h"

QamCommentToken::~QamCommentToken() = default;

void QamCommentToken::Copy(const QamToken& aOther)
{
  // A token of another kind has no marker to give.
  if (const QamCommentToken* other = dynamic_cast<const QamCommentToken*>(&aOther))
    TheMarker = other->TheMarker;
  QamToken::Copy(aOther);
}

bool QamCommentToken::Match(QamStream& aStream)
{
  long start = aStream.GetPosition();
  int byte;
  for (int i = 0; i < TheMarker.Length(); i++) {
    if (!aStream.GetByte(byte) || static_cast<char>(byte) != TheMarker[i]) {
      aStream.SetPosition(start);
      return false;
    }
  }
  // The newline ends the comment and is consumed with it.
  OrkDString text;
  while (aStream.GetByte(byte) && byte != '\n')
    text += static_cast<char>(byte);
  TheText = text;
  return true;
}

bool QamCommentToken::MayStartWith(int aByte) const
{
  // An empty marker fits before any byte, so none is ruled out.
  return TheMarker.IsEmpty() || static_cast<char>(aByte) == TheMarker[0];
}
