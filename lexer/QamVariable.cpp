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

const char* const TheValueExpected = "string, int, float or bool expected.";
} // namespace

QamVariable::~QamVariable() = default;

// An entry stands on one line, and whatever is wrong in it is named at
// that line: a missing ";" or a quote left open shows only at the items of
// the next line. "=" and ";" must be those characters: a token in their
// place would cut a value such as 7 5 or 12x short without a word.
bool QamVariable::Parse(QamLexStream& aLex)
{
  long entry = aLex.Position();
  return aLex.NextAt(entry, '=') && ParseValue(aLex, entry) && aLex.NextAt(entry, ';');
}

bool QamVariable::ParseValue(QamLexStream& aLex, long aEntry)
{
  aLex.Scan();
  if (aLex.IsChar()) {
    if (aLex.GetChar() == '-')
      return ParseNegative(aLex, aEntry);
    aLex.ErrorAt(aEntry, TheValueExpected);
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

bool QamVariable::ParseNegative(QamLexStream& aLex, long aEntry)
{
  QamToken token;
  aLex.Scan();
  aLex.GetToken(token);
  if (token != TokInt) {
    aLex.ErrorAt(aEntry, TheValueExpected);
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
