// The punctuation of the setup sources (descriptions, message texts, font
// aliases): the token kinds that every source lexer gets besides the lexer's
// own integer, identifier and string kinds.
#ifndef WEXTOKENDEFS_H
#define WEXTOKENDEFS_H

#include "QamTokenDefs.h"

extern QamToken TokBegin;     // "{"
extern QamToken TokEnd;       // "}"
extern QamToken TokSeparator; // ":"
extern QamToken TokEqual;     // "="
extern QamToken TokEOA;       // ";"
extern QamToken TokIndWid;    // "%"

class QamLexStream;

// The stream's current item is a token of that kind (no error when not).
bool WexIsTokenOf(QamLexStream& aStream, const QamToken& aKind);

#endif
