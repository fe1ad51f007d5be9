// One entry of the block text format: a name and a typed value.
#ifndef QAMVARIABLE_H
#define QAMVARIABLE_H

#include "OrkDString.h"

class QamLexStream;

class QamVariable
{
public:
  enum Kind { KindNone = 0, KindInt = 1, KindReal = 2, KindString = 3, KindBool = 4 };

  QamVariable() = default;
  virtual ~QamVariable();

  // Reads "= value ;" after the entry's name.
  bool Parse(QamLexStream& aLex);
  void SetName(const OrkDString& aName) { TheName = aName; }
  const char* Name() const { return TheName; }
  int Kind() const { return TheKind; }

  // Integers outside the range of int are given only as long.
  bool GetInt(int& aValue) const;
  bool GetLong(long& aValue) const;
  bool GetString(OrkDString& aValue) const;
  bool GetReal(double& aValue) const;
  bool GetBool(char& aValue) const;

private:
  // aEntry: the Position of the entry's name, whose line errors name.
  bool ParseValue(QamLexStream& aLex, long aEntry);
  bool ParseNegative(QamLexStream& aLex, long aEntry);

  OrkDString TheName;
  long TheIntValue = 0;
  OrkDString TheStringValue;
  double TheRealValue = 0.0;
  bool TheBoolValue = false;
  int TheKind = KindNone;
};

#endif
