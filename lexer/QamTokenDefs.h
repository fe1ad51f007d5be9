// The ready-made token kinds. Each kind's name is its own identifier.
#ifndef QAMTOKENDEFS_H
#define QAMTOKENDEFS_H

#include "QamCommentToken.h"
#include "QamIdentToken.h"
#include "QamIntToken.h"
#include "QamQStringToken.h"
#include "QamRealToken.h"
#include "QamToken.h"
#include "QamWhiteSpaceToken.h"

extern QamToken TokNewLine;
extern QamToken TokUndefined; // never matches: the kind of a single character
extern QamRealToken TokReal;
extern QamIntToken TokInt;
extern QamIdentToken TokIdent;
extern QamWhiteSpaceToken TokWhiteSpace;
extern QamQStringToken TokDQString;
extern QamQStringToken TokSQString;
extern QamQStringToken TokABQString;
extern QamCommentToken TokHComment;
extern QamCommentToken TokEComment;
extern QamCommentToken TokCppComment;
extern QamToken TokTRUE;
extern QamToken TokFALSE;

#endif
