#include "OrkTypedText.h"

#include "OrkDString.h"

#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>

#include <string>

int OrkUtf8Sequence(const unsigned char* aText, unsigned long& aCode)
{
  unsigned char lead = aText[0];
  int length = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
  if (length == 0 || lead > 0xf4)
    return 0;
  aCode = lead & (0x7f >> length);
  for (int i = 1; i < length; i++) {
    if ((aText[i] & 0xc0) != 0x80)
      return 0;
    aCode = (aCode << 6) | (aText[i] & 0x3f);
  }
  static const unsigned long smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (aCode < smallest[length] || aCode > 0x10ffff || (aCode >= 0xd800 && aCode <= 0xdfff))
    return 0;
  return length;
}

namespace {
OrkRefusal NoLatin1Byte(unsigned char aByte, int aPosition)
{
  return OrkRefusal::Format("Text refused: byte 0x%02x at position %d is no character of ISO-8859-1, the charset "
                            "Zemtra keeps text in.",
                            aByte, aPosition);
}

// A character of the Basic Multilingual Plane in UTF-8.
void AppendUtf8(std::string& aOut, unsigned aCode)
{
  if (aCode < 0x80) {
    aOut += char(aCode);
  } else if (aCode < 0x800) {
    aOut += char(0xc0 | (aCode >> 6));
    aOut += char(0x80 | (aCode & 0x3f));
  } else {
    aOut += char(0xe0 | (aCode >> 12));
    aOut += char(0x80 | ((aCode >> 6) & 0x3f));
    aOut += char(0x80 | (aCode & 0x3f));
  }
}
} // namespace

bool OrkIsUtf8Name(const char* aName)
{
  return aName && (strcasecmp(aName, "UTF-8") == 0 || strcasecmp(aName, "utf8") == 0);
}

namespace {
bool EnvironmentLocaleIsUtf8()
{
  locale_t terminal = newlocale(LC_CTYPE_MASK, "", locale_t(0));
  if (terminal == locale_t(0))
    return false;
  bool utf8 = OrkIsUtf8Name(nl_langinfo_l(CODESET, terminal));
  freelocale(terminal);
  return utf8;
}

// Asked once: the environment does not change, and each ask loads the
// locale's tables from their files.
bool TerminalIsUtf8()
{
  static const bool utf8 = EnvironmentLocaleIsUtf8();
  return utf8;
}
} // namespace

bool OrkIsAscii(const char* aText)
{
  for (; *aText; aText++)
    if (static_cast<unsigned char>(*aText) >= 0x80)
      return false;
  return true;
}

// ASCII reads the same in both charsets: a run that reads and writes only
// ASCII never loads the locale's tables from their files.
bool OrkTerminalIsUtf8For(const char* aText)
{
  return !OrkIsAscii(aText) && TerminalIsUtf8();
}

bool OrkProgramLocaleIsUtf8()
{
  return OrkIsUtf8Name(nl_langinfo(CODESET));
}

bool OrkTypedToLatin1(const char* aTyped, bool aUtf8, OrkDString& aOut, OrkDString& aRefusal, bool aQuote)
{
  // Text of a single-byte locale is taken as it is: the rule of kept text
  // refuses a byte ISO-8859-1 has no character for (0x80 to 0x9f), naming
  // its position in the text, as for a command file's line.
  if (!aUtf8) {
    aOut = aTyped;
    return true;
  }
  std::string latin1;
  for (const unsigned char* at = reinterpret_cast<const unsigned char*>(aTyped); *at;) {
    if (*at < 0x80) {
      latin1 += char(*at++);
      continue;
    }
    unsigned long code = 0;
    int length = OrkUtf8Sequence(at, code);
    if (length == 0) {
      aRefusal.Format("Text refused: byte 0x%02x at position %d is not UTF-8, the charset of this terminal.",
                      *at, int(at - reinterpret_cast<const unsigned char*>(aTyped)) + 1);
      return false;
    }
    // The controls 0x80 to 0x9f have no character in ISO-8859-1 either.
    if (code > 0xff || code < 0xa0) {
      OrkDString named;
      if (aQuote)
        named.Format("\"%.*s\" (U+%04lX)", length, reinterpret_cast<const char*>(at), code);
      else
        named.Format("U+%04lX", code);
      aRefusal.Format("Text refused: %s is not a character of ISO-8859-1, the charset Zemtra keeps text in.",
                      static_cast<const char*>(named));
      return false;
    }
    latin1 += char(code);
    at += length;
  }
  aOut = latin1.c_str();
  return true;
}

OrkDString OrkLatin1ToShown(const char* aText, bool aUtf8)
{
  // ASCII is the same in both: a report of ids and numbers is copied whole.
  if (!aUtf8 || OrkIsAscii(aText))
    return OrkDString(aText);
  std::string utf8;
  for (const unsigned char* at = reinterpret_cast<const unsigned char*>(aText); *at; at++)
    AppendUtf8(utf8, *at);
  return OrkDString(utf8.c_str());
}

OrkDString OrkLatin1ToTerminal(const char* aText)
{
  return OrkLatin1ToShown(aText, OrkTerminalIsUtf8For(aText));
}

OrkDString OrkPathShown(const char* aPath)
{
  return OrkTerminalIsUtf8For(aPath) ? OrkLineForLatin1(aPath, true) : OrkDString(aPath);
}

void OrkPutLatin1(const char* aText, FILE* aOut)
{
  fputs(aOut == stdout || aOut == stderr ? OrkLatin1ToTerminal(aText) : OrkDString(aText), aOut);
}

namespace {
bool IsControl(unsigned char aByte)
{
  return aByte < 0x20 || aByte == 0x7f;
}

// The control characters a text of aKind keeps: those the dump writes as
// escapes and reads back, line ends only in a text of lines.
bool Keeps(OrkTextKind aKind, char aControl)
{
  if (aKind == OrkTextKind::Id || OrkDString::EscapeOf(aControl) == nullptr)
    return false;
  return aKind == OrkTextKind::Lines || (aControl != '\n' && aControl != '\r');
}

OrkRefusal ControlRefused(OrkTextKind aKind, unsigned char aByte, int aPosition)
{
  if (aKind == OrkTextKind::Line && (aByte == '\n' || aByte == '\r'))
    return OrkRefusal::Format("Text refused: line end 0x%02x at position %d; a text of one line keeps none.", aByte,
                              aPosition);
  if (aKind == OrkTextKind::Id)
    return OrkRefusal::Format("Text refused: control character 0x%02x at position %d; an id keeps none.", aByte,
                              aPosition);
  return OrkRefusal::Format("Text refused: control character 0x%02x at position %d; a text keeps only tabs, line "
                            "ends, backspaces and form feeds.",
                            aByte, aPosition);
}
} // namespace

OrkDString OrkLineForLatin1(const char* aLine, bool aUtf8)
{
  OrkDString out;
  for (const unsigned char* at = reinterpret_cast<const unsigned char*>(aLine); *at;) {
    unsigned long code = *at;
    int length = !aUtf8 || code < 0x80 ? 1 : OrkUtf8Sequence(at, code);
    if (length == 0)
      out.AppendFormat("0x%02x", *at);
    else if ((code >= 0x80 && code < 0xa0) || (code < 0x80 && IsControl(static_cast<unsigned char>(code))))
      out.AppendFormat("0x%02lx", code);
    else if (code > 0xff)
      out.AppendFormat("U+%04lX", code);
    else
      out += char(code);
    at += length == 0 ? 1 : length;
  }
  return out;
}

OrkRefusal OrkCheckKeptText(const char* aText, OrkTextKind aKind)
{
  const unsigned char* start = reinterpret_cast<const unsigned char*>(aText);
  for (const unsigned char* at = start; *at; at++) {
    int position = int(at - start) + 1;
    unsigned long code = 0;
    int length = *at < 0x80 ? 0 : OrkUtf8Sequence(at, code);
    if (length > 0 && (code < 0xa0 || code > 0xff))
      return OrkRefusal::Format("Text refused: U+%04lX, written in UTF-8 at position %d, is not a character of "
                                "ISO-8859-1, the charset Zemtra keeps text in.",
                                code, position);
    if (length > 0)
      return OrkRefusal::Format("Text refused: \"%c\" (U+%04lX) is written in UTF-8 at position %d; Zemtra keeps "
                                "text in ISO-8859-1.",
                                char(code), code, position);
    if (*at >= 0x80 && *at < 0xa0)
      return NoLatin1Byte(*at, position);
    if (IsControl(*at) && !Keeps(aKind, char(*at)))
      return ControlRefused(aKind, *at, position);
  }
  return OrkRefusal();
}

// The text between two shown controls goes over in one piece: a report of
// thousands of lines is one text.
OrkDString OrkShownControls(const char* aText, const char* aKept)
{
  OrkDString out;
  const char* run = aText;
  const char* at = aText;
  for (; *at; at++) {
    unsigned char byte = static_cast<unsigned char>(*at);
    if (IsControl(byte) && strchr(aKept, byte) == nullptr) {
      out.AppendBytes(run, static_cast<int>(at - run));
      out.AppendFormat("0x%02x", byte);
      run = at + 1;
    }
  }
  out.AppendBytes(run, static_cast<int>(at - run));
  return out;
}

OrkDString OrkWindows1252ToUtf8(const char* aText)
{
  static const unsigned short codes[32] = {
    0x20ac, 0x81,   0x201a, 0x192,  0x201e, 0x2026, 0x2020, 0x2021, 0x2c6,  0x2030, 0x160,
    0x2039, 0x152,  0x8d,   0x17d,  0x8f,   0x90,   0x2018, 0x2019, 0x201c, 0x201d, 0x2022,
    0x2013, 0x2014, 0x2dc,  0x2122, 0x161,  0x203a, 0x153,  0x9d,   0x17e,  0x178};
  std::string utf8;
  for (const unsigned char* at = reinterpret_cast<const unsigned char*>(aText); *at; at++)
    AppendUtf8(utf8, *at >= 0x80 && *at < 0xa0 ? codes[*at - 0x80] : *at);
  return OrkDString(utf8.c_str());
}

bool OrkIsUtf8Text(const char* aText)
{
  for (const unsigned char* at = reinterpret_cast<const unsigned char*>(aText); *at;) {
    unsigned long code = 0;
    int length = *at < 0x80 ? 1 : OrkUtf8Sequence(at, code);
    if (length == 0)
      return false;
    at += length;
  }
  return true;
}

bool OrkInTheOtherCharset(const char* aText, OrkDString& aOut)
{
  OrkDString shown = OrkLatin1ToShown(aText, true), refusal;
  if (shown == aText)
    return false;
  if (!OrkTypedToLatin1(aText, true, aOut, refusal))
    aOut = shown;
  return true;
}

bool OrkIsLatin1Text(const char* aLine, OrkDString& aFault)
{
  for (const unsigned char* at = reinterpret_cast<const unsigned char*>(aLine); *at; at++) {
    unsigned long code = 0;
    int length = OrkUtf8Sequence(at, code);
    if (length > 0) {
      aFault.Format("holds \"%.*s\" in UTF-8; a dump is ISO-8859-1 (iconv -f UTF-8 -t ISO-8859-1 converts it)",
                    length, reinterpret_cast<const char*>(at));
      return false;
    }
    if (*at >= 0x80 && *at < 0xa0) {
      aFault.Format("holds the byte 0x%02x, no character of ISO-8859-1, the charset of a dump", *at);
      return false;
    }
  }
  return true;
}
