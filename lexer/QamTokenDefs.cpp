/*
 * Defines the token kinds that parsing code compares scanned tokens with. The ids of the plain
 * ones come from a counter that is zero before any constructor runs.
 */
#include "QamTokenDefs.h"

QamToken TokNewLine("\n", "TokNewLine");
// The empty literal makes Match fail at once.
QamToken TokUndefined("", "TokUndefined");
QamRealToken TokReal("TokReal");
QamIntToken TokInt("TokInt");
QamIdentToken TokIdent("TokIdent");
QamWhiteSpaceToken TokWhiteSpace("TokWhiteSpace");
QamQStringToken TokDQString("\"\"", "TokDQString");
QamQStringToken TokSQString("''", "TokSQString");
QamQStringToken TokABQString("<>", "TokABQString");
QamCommentToken TokHComment("#", "TokHComment");
QamCommentToken TokEComment("!", "TokEComment");
QamCommentToken TokCppComment("//", "TokCppComment");
QamToken TokTRUE("TRUE", "TokTRUE");
QamToken TokFALSE("FALSE", "TokFALSE");
