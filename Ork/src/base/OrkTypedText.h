// Text a person types arrives in the charset of the locale it was typed in;
// the program keeps ISO-8859-1, the charset of its pages and dumps. These
// are the edge every text passes both ways: the command mode's lines and
// the windows' text fields. UTF-8 text is converted; a character ISO-8859-1
// lacks, or bytes that are not UTF-8, refuse the text with a line that
// names them. Text typed in a single-byte locale is taken as it is. Kept
// text goes back out converted to UTF-8 where it came in so.
#ifndef ORKTYPEDTEXT_H
#define ORKTYPEDTEXT_H

#include "OrkRefusal.h"

#include <cstdio>

// Whether a charset's name (a locale's codeset, a form's charset) names
// UTF-8: "UTF-8" or "utf8", in any case.
bool OrkIsUtf8Name(const char* aName);
// Whether the locale of the environment (LC_ALL, LC_CTYPE, LANG), that of
// the terminal, writes UTF-8 (as it was at the first ask) for aText going
// to or coming from the terminal: false for ASCII, which reads the same
// either way, so that the locale is loaded only for a text with a byte
// above it. The program's own locale is left alone.
bool OrkTerminalIsUtf8For(const char* aText);
// Whether aText holds no byte above ASCII.
bool OrkIsAscii(const char* aText);
// Whether the program's current locale writes UTF-8: the charset of the
// text the X toolkit hands over.
bool OrkProgramLocaleIsUtf8();

// aTyped as ISO-8859-1 into aOut; false, with aOut unchanged and the reason
// in aRefusal, when it cannot be. aUtf8 says what aTyped is in. A refusal
// quotes a character ISO-8859-1 lacks as it was typed and names its code,
// for a place that shows the charset it was typed in; without aQuote (for
// a place that shows ISO-8859-1, which cannot show it) it only names it.
bool OrkTypedToLatin1(const char* aTyped, bool aUtf8, OrkDString& aOut, OrkDString& aRefusal, bool aQuote = true);

// aText, kept in ISO-8859-1, in UTF-8 when aUtf8 says so, else as it is.
OrkDString OrkLatin1ToShown(const char* aText, bool aUtf8);
// aText, kept in ISO-8859-1, in the charset of the terminal.
OrkDString OrkLatin1ToTerminal(const char* aText);
// Writes aText, kept in ISO-8859-1, to aOut: in the charset of the terminal
// to standard output or standard error (a terminal or a pipe), as it is to
// a file.
void OrkPutLatin1(const char* aText, FILE* aOut);

// A line in the locale's charset (a refusal that quotes what was typed) for
// a place that shows ISO-8859-1: each character ISO-8859-1 lacks is written
// as U+XXXX, each byte that is not UTF-8 and each control character as 0xNN.
OrkDString OrkLineForLatin1(const char* aLine, bool aUtf8);

// A file's name as the system gives it (bytes in the terminal's charset,
// the charset file names are made in) for a message, which is ISO-8859-1
// as all kept text: OrkLineForLatin1 in a UTF-8 terminal, else as it is.
// A name typed and kept in ISO-8859-1 goes to the system the other way,
// by OrkLatin1ToTerminal.
OrkDString OrkPathShown(const char* aPath);

// What a kept text may hold besides the characters of ISO-8859-1: a dump
// writes backspace, tab, line feed, form feed and carriage return as
// escapes and reads them back, and no other control character.
enum class OrkTextKind {
  Id,   // an id or a login: no control character at all
  Line, // a text of one line: the escapes but the line ends (line feed, carriage return)
  Lines // a text of lines (a comment, a note, remarks): every escape
};

// The rule of every kept text: one that a load of its dump takes back as it
// was. Refused, naming the first offence and its position in the text, for
// a byte that is no character of ISO-8859-1 (0x80 to 0x9f), a character
// written in UTF-8 (a load reads a file that holds one as UTF-8, so that it
// would come back as another text) and a control character aKind does not
// keep. Each model's setter asks it, so that no front end stores what a
// load refuses.
OrkRefusal OrkCheckKeptText(const char* aText, OrkTextKind aKind);

// aText with each control character (below 0x20, and 0x7f) but those in
// aKept written as 0xNN: what a message shows of a text that may hold one,
// so that no raw control character reaches a terminal or a page.
OrkDString OrkShownControls(const char* aText, const char* aKept = "");

// aText, bytes of windows-1252 (what a browser sends for a page in
// ISO-8859-1), in UTF-8: 0x80 to 0x9f are the letters and signs that
// charset puts there ("\x80" is "\xe2\x82\xac", the euro sign), those it
// leaves unused the controls of the same code.
OrkDString OrkWindows1252ToUtf8(const char* aText);

// Whether aText is UTF-8 throughout.
bool OrkIsUtf8Text(const char* aText);

// aText in the other of ISO-8859-1 and UTF-8: decoded when it is UTF-8
// of characters ISO-8859-1 has, else encoded in UTF-8. False when both
// are the same (plain ASCII).
bool OrkInTheOtherCharset(const char* aText, OrkDString& aOut);

// Whether a line of a file meant to be ISO-8859-1 (a dump) is: false, with
// the reason in aFault, when it holds a byte that is no character there
// (0x80 to 0x9f) or a character written in UTF-8, which would be taken as
// two or more wrong ones.
bool OrkIsLatin1Text(const char* aLine, OrkDString& aFault);

// The one UTF-8 decoder: the length of the well-formed sequence at aText
// (no overlong form, no surrogate, nothing beyond U+10FFFF), 0 when there is
// none; its character in aCode.
int OrkUtf8Sequence(const unsigned char* aText, unsigned long& aCode);

#endif
