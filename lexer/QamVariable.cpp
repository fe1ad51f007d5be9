#include "QamVariable.h"

#include "QamLexStream.h"
#include "QamTokenDefs.h"

#include <climits>
#include <cstdlib>

namespace {
// Numbers beyond the range of the type read as its limit, never as chance
// values; a real without digits (".", "-.") reads as 0.
long ToLong(const OrkDString& aText)
{
  return strtol(aText, nullptr, 10);
}

double ToDouble(const OrkDString& aText)
{
  return strtod(aText, nullptr);
}
} // namespace

QamVariable::~QamVariable() = default;

bool QamVariable::Parse(QamLexStream& aLex)
{
  if (!aLex.Next('=') || !ParseValue(aLex))
    return false;
  return aLex.Next(';');
}

bool QamVariable::ParseValue(QamLexStream& aLex)
{
  aLex.Scan();
  if (aLex.IsChar()) {
    if (aLex.GetChar() == '-')
      return ParseNegative(aLex);
    aLex.Error("string, int, float or bool expected.");
    return false;
  }
  QamToken token;
  OrkDString text;
  aLex.GetToken(token);
  aLex.GetText(text);
  if (token == TokInt) {
    TheIntValue = ToLong(text);
    TheKind = KindInt;
  } else if (token == TokReal) {
    TheRealValue = ToDouble(text);
    TheKind = KindReal;
  } else if (token == TokDQString) {
    TheStringValue = text;
    TheKind = KindString;
  } else if (token == TokTRUE || token == TokFALSE) {
    TheBoolValue = token == TokTRUE;
    TheKind = KindBool;
  }
  return true;
}

bool QamVariable::ParseNegative(QamLexStream& aLex)
{
  QamToken token;
  aLex.Scan();
  aLex.GetToken(token);
  if (token != TokInt) {
    aLex.Error("string, int, float or bool expected.");
    return false;
  }
  OrkDString text("-");
  OrkDString digits;
  aLex.GetText(digits);
  text += digits;
  TheIntValue = ToLong(text);
  TheKind = KindInt;
  return true;
}

bool QamVariable::GetInt(int& aValue) const
{
  if (TheKind != KindInt || TheIntValue < INT_MIN || TheIntValue > INT_MAX)
    return false;
  aValue = static_cast<int>(TheIntValue);
  return true;
}

bool QamVariable::GetLong(long& aValue) const
{
  if (TheKind != KindInt)
    return false;
  aValue = TheIntValue;
  return true;
}

bool QamVariable::GetString(OrkDString& aValue) const
{
  if (TheKind != KindString)
    return false;
  aValue = TheStringValue;
  return true;
}

bool QamVariable::GetReal(double& aValue) const
{
  if (TheKind != KindReal)
    return false;
  aValue = TheRealValue;
  return true;
}

bool QamVariable::GetBool(char& aValue) const
{
  if (TheKind != KindBool)
    return false;
  aValue = TheBoolValue;
  return true;
}
