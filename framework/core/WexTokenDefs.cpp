#include "WexTokenDefs.h"

QamToken TokBegin("{", "TokBegin");
QamToken TokEnd("}", "TokEnd");
QamToken TokSeparator(":", "TokSeparator");
QamToken TokEqual("=", "TokEqual");
QamToken TokEOA(";", "TokEOA");
QamToken TokIndWid("%", "TokIndWid");
