#include "QamQStringToken.h"

#include "QamStream.h"

#include <cstring>

QamQStringToken::QamQStringToken(const char* aQuotes, const char* aName) : QamTokenOf(aName)
{
  if (strlen(aQuotes) >= 2) {
    TheOpen = aQuotes[0];
    TheClose = aQuotes[1];
  }
}

QamQStringToken::~QamQStringToken() = default;

void QamQStringToken::Copy(const QamToken& aOther)
{
  if (const QamQStringToken* other = dynamic_cast<const QamQStringToken*>(&aOther)) {
    TheOpen = other->TheOpen;
    TheClose = other->TheClose;
  }
  QamToken::Copy(aOther);
}

bool QamQStringToken::Match(QamStream& aStream)
{
  long start = aStream.GetPosition();
  int byte;
  if (aStream.GetByte(byte) && static_cast<char>(byte) == TheOpen) {
    OrkDString text;
    while (aStream.GetByte(byte)) {
      char c = static_cast<char>(byte);
      if (c == TheClose) {
        TheText = text;
        return true;
      }
      if (c == '\\') {
        if (!aStream.GetByte(byte))
          break;
        c = OrkDString::UnescapedOf(static_cast<char>(byte));
      }
      // A NUL byte would cut the text where it stands: no quoted text here.
      if (c == '\0')
        break;
      text += c;
    }
  }
  // No close character before the end of the file: no quoted text here.
  aStream.SetPosition(start);
  return false;
}

bool QamQStringToken::MayStartWith(int aByte) const
{
  return static_cast<char>(aByte) == TheOpen;
}
