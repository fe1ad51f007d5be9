/*
 * Keeps a byte string with its length tracked beside it, in a buffer inside the object or on the
 * heap. Growing text first gets its room from Allocate, which preserves the old content; Assign
 * and AppendBytes then copy the new bytes in. TheText starts as null, so each constructor reaches
 * Allocate before anything reads the text. Replace, VFormat, Escape and Unescape build their
 * result apart from the string and assign it last, so the source stays intact while it is read.
 */
#include "OrkDString.h"

#include "OrkAssert.h"
#include "OrkHot.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <climits>

OrkDString::OrkDString(const char* text)
{
  OrkAssertText(text != nullptr, "text != NULL");
  Assign(text);
}

// n is the room wanted, not a value to print: OrkDString(5) is an empty string, while assigning 5
// to a string gives the text "5".
OrkDString::OrkDString(int n)
{
  Allocate(n + 1 > 16 ? n + 1 : 16);
  TheText[0] = '\0';
}

OrkDString::OrkDString()
{
  Allocate(16);
  TheText[0] = '\0';
}

OrkDString::OrkDString(const OrkDString& other)
{
  Assign(other.TheText);
}

OrkDString::~OrkDString()
{
  if (TheText != TheInline)
    free(TheText);
}

// A text of up to InlineSize bytes with its NUL stays inside the string:
// stored objects hold many short ones.
void OrkDString::Allocate(int n)
{
  // n counts the NUL too. A capacity once reached is never given back.
  if (TheCapacity >= n)
    return;
  // Doubling keeps repeated appends cheap: an inline string of capacity 16 asked for 40 bytes goes
  // to 32, then 64.
  int capacity = TheText ? TheCapacity * 2 : InlineSize;
  while (capacity < n) {
    OrkAssertText(capacity <= INT_MAX / 2, "NewStr");
    capacity *= 2;
  }
  // Only the first allocation can end here, because a later one starts from at least twice
  // InlineSize.
  if (capacity == InlineSize) {
    TheInline[0] = '\0';
    TheText = TheInline;
    TheCapacity = capacity;
    return;
  }
  char* newText = static_cast<char*>(malloc(capacity));
  OrkAssertText(newText != nullptr, "NewStr");
  if (TheText)
    memcpy(newText, TheText, TheLength + 1);
  else
    newText[0] = '\0';
  // The old buffer is released only after its text and NUL are copied; on a first allocation this
  // frees null, which does nothing.
  if (TheText != TheInline)
    free(TheText);
  TheText = newText;
  TheCapacity = capacity;
}

ORK_HOT void OrkDString::Assign(const char* text)
{
  size_t length = strlen(text);
  // Leaves room for the NUL in an int size.
  OrkAssertText(length < INT_MAX, "NewStr");
  Allocate(static_cast<int>(length) + 1);
  // text may be a tail of this string. It then fits the present capacity, so Allocate leaves the
  // buffer in place, and memmove copes with the overlap.
  memmove(TheText, text, length + 1);
  TheLength = static_cast<int>(length);
}

// Inserts before an existing character, so i equal to the length stops the program. For "abc" and
// i = 1, three bytes move up, "bc" and the NUL.
void OrkDString::Insert(int i, char c)
{
  OrkAssertText(i >= 0 && i < TheLength, "Index >= 0 && Index < TheLength");
  Allocate(TheLength + 2);
  memmove(TheText + i + 1, TheText + i, TheLength - i + 1);
  TheText[i] = c;
  TheLength++;
}

void OrkDString::Delete(int i)
{
  OrkAssertText(i >= 0 && i < TheLength, "Index >= 0 && Index < TheLength");
  // The count takes the NUL along: deleting at 1 in "abc" moves two bytes.
  memmove(TheText + i, TheText + i + 1, TheLength - i);
  TheLength--;
}

// Only shortens; a negative n or one not below the length changes nothing.
void OrkDString::Truncate(int n)
{
  if (n >= 0 && n < TheLength) {
    TheLength = n;
    TheText[n] = '\0';
  }
}

bool OrkDString::Find(const OrkDString& s, int& at) const
{
  // strstr finds an empty s at position 0.
  const char* found = strstr(TheText, s.TheText);
  at = found ? static_cast<int>(found - TheText) : -1;
  return found != nullptr;
}

// Replaces matches from left to right without overlap and does not search the inserted text again:
// "aa" replaced by "b" in "aaa" gives "ba" and returns 1.
int OrkDString::Replace(const char* pattern, const char* with)
{
  // An empty pattern would match everywhere without advancing: change nothing.
  if (!pattern || !*pattern || !with)
    return 0;
  size_t patternLength = strlen(pattern);
  const char* scan = TheText;
  const char* found = strstr(scan, pattern);
  if (!found)
    return 0;
  OrkDString result;
  int count = 0;
  for (; found; found = strstr(scan, pattern)) {
    result.AppendBytes(scan, static_cast<int>(found - scan));
    result += with;
    scan = found + patternLength;
    count++;
  }
  result += scan;
  *this = result;
  return count;
}

OrkDString& OrkDString::operator=(const OrkDString& other)
{
  if (this != &other)
    Assign(other.TheText);
  return *this;
}

OrkDString& OrkDString::operator=(const char* text)
{
  OrkAssertText(text != nullptr, "Arg != NULL");
  Assign(text);
  return *this;
}

OrkDString& OrkDString::operator=(int value)
{
  Format("%d", value);
  return *this;
}

int OrkDString::Format(const char* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  int count = VFormat(fmt, args);
  va_end(args);
  return count;
}

int OrkDString::VFormat(const char* fmt, va_list args)
{
  // Formats into a buffer of the size needed, so no result is ever cut; the
  // arguments may be this string's own text. Most results fit the first try.
  char first[256];
  va_list measure;
  // The first vsnprintf uses up its argument list, so it gets a copy and args stays fresh for a
  // second pass.
  va_copy(measure, args);
  int needed = vsnprintf(first, sizeof first, fmt, measure);
  va_end(measure);
  // A formatting error leaves the string empty.
  if (needed < 0) {
    *this = "";
    return 0;
  }
  // needed excludes the NUL, so at most 255 characters fit the first buffer.
  if (needed < static_cast<int>(sizeof first)) {
    *this = "";
    AppendBytes(first, needed);
    return needed;
  }
  OrkDString result(needed);
  vsnprintf(result.TheText, needed + 1, fmt, args);
  // vsnprintf wrote past the string's own methods, so the length is set by hand.
  result.TheLength = needed;
  *this = result;
  return needed;
}

OrkDString& OrkDString::AppendFormat(const char* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  AppendVFormat(fmt, args);
  va_end(args);
  return *this;
}

OrkDString& OrkDString::AppendVFormat(const char* fmt, va_list args)
{
  // Formatting into a separate piece lets the arguments point into this string, which changes only
  // at the append.
  OrkDString piece;
  piece.VFormat(fmt, args);
  return *this += piece;
}

// Reads a leading number and ignores what follows: "12abc" gives 12. When no number is found, out
// keeps its value.
bool OrkDString::ToLong(long& out) const
{
  return sscanf(TheText, "%ld", &out) == 1;
}

bool OrkDString::ToDouble(double& out) const
{
  return sscanf(TheText, "%lf", &out) == 1;
}

namespace {
// The one escape table: each character a quoted text writes as a
// backslash and a letter, with that sequence.
struct OrkEscape
{
  char TheChar;
  const char* TheSequence;
};
const OrkEscape TheEscapes[] = {{'\b', "\\b"}, {'\t', "\\t"}, {'\n', "\\n"}, {'\f', "\\f"},
                                {'\r', "\\r"}, {'"', "\\\""}, {'\\', "\\\\"}};
} // namespace

const char* OrkDString::EscapeOf(char aChar)
{
  for (const OrkEscape& escape : TheEscapes)
    if (escape.TheChar == aChar)
      return escape.TheSequence;
  return nullptr;
}

void OrkDString::Escape()
{
  OrkDString result(TheLength);
  for (int i = 0; i < TheLength; i++) {
    const char* replacement = EscapeOf(TheText[i]);
    if (replacement)
      result += replacement;
    else
      result.AppendBytes(TheText + i, 1);
  }
  *this = result;
}

// Looks the table up by the letter after the backslash: 'n' gives a newline, and 'x', which is not
// in the table, gives 'x'.
char OrkDString::UnescapedOf(char aChar)
{
  for (const OrkEscape& escape : TheEscapes)
    if (escape.TheSequence[1] == aChar)
      return escape.TheChar;
  return aChar;
}

void OrkDString::Unescape()
{
  OrkDString result(TheLength);
  for (int i = 0; i < TheLength; i++) {
    char c = TheText[i];
    // Taking both characters at once keeps an escaped backslash from escaping the next letter. A
    // lone backslash at the end has no partner and is kept.
    if (c == '\\' && i + 1 < TheLength)
      c = UnescapedOf(TheText[++i]);
    result.AppendBytes(&c, 1);
  }
  *this = result;
}

int OrkDString::Compare(const OrkDString& other) const
{
  return strcmp(TheText, other.TheText);
}

bool OrkDString::operator==(const OrkDString& other) const
{
  return TheLength == other.TheLength && memcmp(TheText, other.TheText, TheLength) == 0;
}

bool OrkDString::operator!=(const OrkDString& other) const { return !(*this == other); }
bool OrkDString::operator>(const OrkDString& other) const { return Compare(other) > 0; }
bool OrkDString::operator<(const OrkDString& other) const { return Compare(other) < 0; }
bool OrkDString::operator>=(const OrkDString& other) const { return Compare(other) >= 0; }
bool OrkDString::operator<=(const OrkDString& other) const { return Compare(other) <= 0; }
bool OrkDString::operator==(const char* text) const { return strcmp(TheText, text) == 0; }
bool OrkDString::operator!=(const char* text) const { return strcmp(TheText, text) != 0; }

OrkDString OrkDString::operator+(const OrkDString& other) const
{
  // Sized for both parts, so neither append has to reallocate.
  OrkDString result(TheLength + other.TheLength);
  result += *this;
  result += other;
  return result;
}

OrkDString OrkDString::operator+(const char* text) const
{
  return *this + OrkDString(text);
}

OrkDString& OrkDString::operator+=(const OrkDString& other)
{
  return AppendBytes(other.TheText, other.TheLength);
}

OrkDString& OrkDString::operator+=(const char* text)
{
  size_t length = strlen(text);
  OrkAssertText(length < INT_MAX, "NewStr");
  return AppendBytes(text, static_cast<int>(length));
}

OrkDString& OrkDString::operator+=(char c)
{
  Allocate(TheLength + 2);
  TheText[TheLength++] = c;
  TheText[TheLength] = '\0';
  return *this;
}

// Appends the decimal digits: adding 65 appends "65", while adding 'A' appends one character.
OrkDString& OrkDString::operator+=(int value)
{
  OrkDString number;
  number.Format("%d", value);
  return *this += number;
}

// n is a repeat count, not a length: Append("ab", 3) adds "ababab".
OrkDString& OrkDString::Append(const char* s, int n)
{
  for (int i = 0; i < n; i++)
    *this += s;
  return *this;
}

ORK_HOT OrkDString& OrkDString::AppendBytes(const char* s, int len)
{
  if (len <= 0)
    return *this;
  // Written as a subtraction so that the check itself cannot overflow.
  OrkAssertText(TheLength <= INT_MAX - len - 1, "NewStr");
  // s may point into this string's own buffer, which Allocate may move.
  if (s >= TheText && s < TheText + TheCapacity) {
    OrkDString copy(*this);
    return AppendBytes(copy.TheText + (s - TheText), len);
  }
  Allocate(TheLength + len + 1);
  memcpy(TheText + TheLength, s, len);
  TheLength += len;
  TheText[TheLength] = '\0';
  return *this;
}

// A len below 1 means the rest of the text: "abcdef" with i = 2 gives "cdef". An empty result is
// not possible, so i at the end stops the program. out may be this string, as it is assigned last.
OrkDString& OrkDString::SubString(OrkDString& out, int i, int len) const
{
  if (len < 1)
    len = TheLength - i;
  OrkAssertText(i >= 0 && len >= 1 && i + len <= TheLength, "FALSE");
  OrkDString result(len);
  result.AppendBytes(TheText + i, len);
  out = result;
  return out;
}

int OrkDString::RemoveAll(char c)
{
  // Compacts in place; kept never passes i, so no unread character is overwritten. Removing 'a'
  // from "banana" leaves "bnn" and returns 3.
  int kept = 0;
  for (int i = 0; i < TheLength; i++)
    if (TheText[i] != c)
      TheText[kept++] = TheText[i];
  int removed = TheLength - kept;
  TheLength = kept;
  TheText[kept] = '\0';
  return removed;
}

int OrkDString::StripTrailing(char c)
{
  int removed = 0;
  while (TheLength > 0 && TheText[TheLength - 1] == c) {
    TheText[--TheLength] = '\0';
    removed++;
  }
  return removed;
}

int OrkDString::StripLeading(char c)
{
  int removed = 0;
  while (removed < TheLength && TheText[removed] == c)
    removed++;
  if (removed > 0) {
    // Moves the rest down once, with its NUL, after counting the whole run.
    memmove(TheText, TheText + removed, TheLength - removed + 1);
    TheLength -= removed;
  }
  return removed;
}

char& OrkDString::operator[](int i)
{
  OrkAssertText(i >= 0 && i < TheLength, "Index >= 0 && Index < TheLength");
  return TheText[i];
}

char OrkDString::operator[](int i) const
{
  OrkAssertText(i >= 0 && i < TheLength, "Index >= 0 && Index < TheLength");
  return TheText[i];
}

// Gives 0 when the text does not start with a number, where ToLong can tell the two apart.
long OrkDString::ToInt() const
{
  return strtol(TheText, nullptr, 10);
}

void OrkDString::ToUpper()
{
  for (int i = 0; i < TheLength; i++) {
    // A plain char may be negative, which toupper does not accept and the range tests below would
    // miss.
    unsigned char c = static_cast<unsigned char>(TheText[i]);
    if (c < 128)
      c = static_cast<unsigned char>(toupper(c));
    else if (c >= 224 && c <= 253 && c != 247)
      c -= 32;
    TheText[i] = static_cast<char>(c);
  }
}

// Mirrors ToUpper: the bytes 192 to 221 except 215 move up by 32 onto exactly those ToUpper moves
// down, so 196 becomes 228 and back.
void OrkDString::ToLower()
{
  for (int i = 0; i < TheLength; i++) {
    unsigned char c = static_cast<unsigned char>(TheText[i]);
    if (c < 128)
      c = static_cast<unsigned char>(tolower(c));
    else if (c >= 192 && c <= 221 && c != 215)
      c += 32;
    TheText[i] = static_cast<char>(c);
  }
}
