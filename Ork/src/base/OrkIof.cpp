#include "OrkIof.h"

#include "OrkDString.h"
#include "OrkTypedText.h"

#include <cstdarg>
#include <cstdio>

namespace {
bool TheEndOfInput = false;
bool TheLineRefused = false;
OrkIofSilenceTest TheSilenced = nullptr;

void Write(bool aConvert, const char* fmt, va_list args)
{
  if (!OrkIofIsInteractive() || OrkIofSilenced())
    return;
  OrkDString formatted;
  formatted.AppendVFormat(fmt, args);
  // Lines and columns stay; any other control character a text brought
  // along is shown by its code, never sent to the terminal raw.
  OrkDString text = OrkShownControls(formatted, "\t\n");
  if (aConvert)
    OrkPutLatin1(text, stdout);
  else
    fputs(text, stdout);
}
} // namespace

bool OrkIofSilenced()
{
  return TheSilenced != nullptr && TheSilenced();
}

OrkIofSilenceTest OrkIofSilenceWhen(OrkIofSilenceTest aSilenced)
{
  OrkIofSilenceTest replaced = TheSilenced;
  TheSilenced = aSilenced;
  return replaced;
}

void OrkIofPrintf(const char* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  Write(true, fmt, args);
  va_end(args);
}

void OrkIofPrintfAsIs(const char* fmt, ...)
{
  va_list args;
  va_start(args, fmt);
  Write(false, fmt, args);
  va_end(args);
}

void OrkIofPrintLines(const OrkDStringOrkTmpArray& aLines)
{
  OrkDString text;
  for (int i = 0; i < aLines.Size(); i++) {
    text += aLines[i];
    text += '\n';
  }
  OrkIofPrintf("%s", static_cast<const char*>(text));
}

void OrkIofFlush()
{
  fflush(stdout);
}

bool OrkIofReadLine(const char* prompt, OrkDString& line)
{
  if (!OrkIofIsInteractive())
    return false;
  OrkIofPrintf("%s", prompt);
  // The prompt and all output before it are seen before the program waits.
  OrkIofFlush();
  // The whole line is read, however long, so that a command is never run in
  // pieces. A NUL byte would end the text early and leave the rest unread
  // by the command: such a line is refused whole.
  OrkDString text;
  int c;
  bool hasNul = false;
  while ((c = getchar()) != EOF && c != '\n') {
    hasNul = hasNul || c == '\0';
    text += static_cast<char>(c);
  }
  if (c == EOF) {
    TheEndOfInput = true;
    clearerr(stdin);
  }
  TheLineRefused = hasNul;
  if (hasNul) {
    OrkIofPrintf("Line with a NUL byte refused.\n");
    text = "";
  }
  text.StripTrailing('\r');
  // A line typed in a UTF-8 terminal is kept in ISO-8859-1, or refused.
  OrkDString kept, refusal;
  if (!OrkTypedToLatin1(text, OrkTerminalIsUtf8For(text), kept, refusal)) {
    OrkIofPrintfAsIs("%s\n", static_cast<const char*>(refusal));
    TheLineRefused = true;
  }
  line = kept;
  return !line.IsEmpty();
}

bool OrkIofReadInt(const char* prompt, int& value)
{
  if (!OrkIofIsInteractive())
    return false;
  value = 0;
  OrkDString answer;
  while (OrkIofReadLine(prompt, answer)) {
    if (sscanf(answer, "%d", &value) == 1)
      return true;
    if (TheEndOfInput)
      return false;
  }
  return false;
}

bool OrkIofLineRefused()
{
  return TheLineRefused;
}

bool OrkIofEndOfInput()
{
  return TheEndOfInput;
}

void OrkIofResetEndOfInput()
{
  TheEndOfInput = false;
}
