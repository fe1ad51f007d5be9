// The string type of the whole system: an owned, growable, NUL-terminated
// byte string with value semantics.
#ifndef ORKDSTRING_H
#define ORKDSTRING_H

#include "OrkMonitor.h"

#include <cstdarg>

class OrkDString
{
public:
  OrkDString(const char* text);
  explicit OrkDString(int n);
  OrkDString();
  OrkDString(const OrkDString& other);
  virtual ~OrkDString();

  void Insert(int i, char c);
  void Delete(int i);
  void Truncate(int n);
  bool Find(const OrkDString& s, int& at) const;
  int Replace(const char* pattern, const char* with);

  OrkDString& operator=(const OrkDString& other);
  OrkDString& operator=(const char* text);
  OrkDString& operator=(int value);

  int Format(const char* fmt, ...) ORK_PRINTF(2, 3);
  int VFormat(const char* fmt, va_list args);
  // Appends the formatted text, however long it turns out.
  OrkDString& AppendFormat(const char* fmt, ...) ORK_PRINTF(2, 3);
  OrkDString& AppendVFormat(const char* fmt, va_list args);
  bool ToLong(long& out) const;
  bool ToDouble(double& out) const;
  void Escape();
  // The escape sequence that Escape writes for a character; null for one kept as it is.
  static const char* EscapeOf(char aChar);
  // The character a backslash before aChar stands for: the one escape table
  // of Unescape and of every reader of escaped text (b f n r t name
  // controls, any other character stands for itself).
  static char UnescapedOf(char aChar);
  void Unescape();

  bool operator==(const OrkDString& other) const;
  bool operator!=(const OrkDString& other) const;
  bool operator>(const OrkDString& other) const;
  bool operator<(const OrkDString& other) const;
  bool operator>=(const OrkDString& other) const;
  bool operator<=(const OrkDString& other) const;
  bool operator==(const char* text) const;
  bool operator!=(const char* text) const;

  OrkDString operator+(const OrkDString& other) const;
  OrkDString operator+(const char* text) const;
  OrkDString& operator+=(const OrkDString& other);
  OrkDString& operator+=(const char* text);
  OrkDString& operator+=(char c);
  OrkDString& operator+=(int value);
  OrkDString& Append(const char* s, int n);
  // Appends len bytes (which may contain NUL bytes).
  OrkDString& AppendBytes(const char* s, int len);

  OrkDString& SubString(OrkDString& out, int i, int len = 0) const;
  int RemoveAll(char c);
  int StripTrailing(char c);
  int StripLeading(char c);
  char& operator[](int i);
  char operator[](int i) const;
  long ToInt() const;
  void ToUpper();
  void ToLower();

  operator const char*() const { return TheText; }
  bool IsEmpty() const { return TheLength == 0; }
  int Length() const { return TheLength; }
  int Capacity() const { return TheCapacity; }

private:
  void Assign(const char* text);
  void Allocate(int n);
  int Compare(const OrkDString& other) const;

  static const int InlineSize = 16;

  char* TheText = nullptr;
  int TheLength = 0;
  int TheCapacity = 0;
  char TheInline[InlineSize];
};

#endif
