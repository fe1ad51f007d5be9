/*
 * Defines the punctuation tokens and compares a stream's current item with one.
 */
#include "WexTokenDefs.h"

#include "QamLexStream.h"

QamToken TokBegin("{", "TokBegin");
QamToken TokEnd("}", "TokEnd");
QamToken TokSeparator(":", "TokSeparator");
QamToken TokEqual("=", "TokEqual");
QamToken TokEOA(";", "TokEOA");
QamToken TokIndWid("%", "TokIndWid");

bool WexIsTokenOf(QamLexStream& aStream, const QamToken& aKind)
{
  // An item of another sort is answered here, before GetToken.
  if (!aStream.IsToken())
    return false;
  QamToken current;
  aStream.GetToken(current);
  return current == aKind;
}
