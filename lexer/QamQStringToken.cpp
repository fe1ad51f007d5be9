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

namespace {
char Unescaped(int aByte)
{
  switch (aByte) {
  case 'b': return '\b';
  case 'f': return '\f';
  case 'n': return '\n';
  case 'r': return '\r';
  case 't': return '\t';
  default: return static_cast<char>(aByte);
  }
}
} // namespace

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
        c = Unescaped(byte);
      }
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
