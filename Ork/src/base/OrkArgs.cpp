#include "OrkArgs.h"

#include "OrkDStringOrkListItr.h"
#include "OrkIof.h"
#include "OrkTypedText.h"

#include <climits>
#include <cstdlib>

namespace {
// A leading number is enough ("12ab" reads 12); numbers beyond int read as
// its limit rather than as chance values.
bool ReadInt(const char* aText, int* aValue)
{
  char* end = nullptr;
  long value = strtol(aText, &end, 10);
  if (end == aText)
    return false;
  *aValue = value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
  return true;
}

bool IsBlank(char aChar)
{
  return aChar == ' ' || aChar == '\t';
}

const char* SkipBlanks(const char* aText)
{
  while (IsBlank(*aText))
    aText++;
  return aText;
}
} // namespace

OrkArgs::OrkArgs() = default;

OrkArgs::OrkArgs(int aArgc, const char** aArgv)
{
  Initialize(aArgc, aArgv);
}

OrkArgs::~OrkArgs() = default;

void OrkArgs::Initialize(int aArgc, const char** aArgv)
{
  Clear();
  if (aArgc > 0)
    TheOrkCommand = aArgv[0];
  for (int i = 1; i < aArgc; i++)
    TheArgOrkList.Append(aArgv[i]);
}

void OrkArgs::Clear()
{
  TheArgOrkList.Clear();
  TheOrkCommand = "";
  TheTypedFlag = false;
}

int OrkArgs::ParseLine(const char* aLine)
{
  int count = Parse(aLine, true);
  TheTypedFlag = false;
  return count;
}

int OrkArgs::ParseTypedLine(const char* aLine)
{
  int count = ParseLine(aLine);
  TheTypedFlag = true;
  return count;
}

bool OrkArgs::HasOption(const char* aName)
{
  OrkDString value;
  OrkDStringOrkList kept;
  bool found = false;
  OrkDStringOrkListItr itr(TheArgOrkList);
  itr.Reset();
  while (itr.Next()) {
    if (*itr.Current() == aName)
      found = true;
    else
      kept.Append(*itr.Current());
  }
  TheArgOrkList = kept;
  return found;
}

bool OrkArgs::GetOption(const char* aName, OrkDString& aValue)
{
  aValue = "";
  OrkDStringOrkList kept;
  bool found = false;
  OrkDStringOrkListItr itr(TheArgOrkList);
  itr.Reset();
  while (itr.Next()) {
    if (*itr.Current() != aName) {
      kept.Append(*itr.Current());
      continue;
    }
    // The argument after the name is its value, whatever it is; the last pair wins.
    found = true;
    if (itr.Next())
      aValue = *itr.Current();
  }
  TheArgOrkList = kept;
  return found;
}

bool OrkArgs::GetNext(OrkDString& aValue)
{
  aValue = "";
  OrkDStringOrkListItr itr(TheArgOrkList);
  itr.Reset();
  if (!itr.Next())
    return false;
  aValue = *itr.Current();
  TheArgOrkList.RemoveFirst();
  return true;
}

void OrkArgs::GetRest(OrkDStringOrkList& aOut)
{
  OrkDStringOrkListItr itr(TheArgOrkList);
  itr.Reset();
  while (itr.Next())
    aOut.Append(*itr.Current());
  TheArgOrkList.Clear();
}

namespace {
// Whether a quote of the text is not closed by the same quote: inside one,
// the other kind is a character; a backslash takes the next character.
bool QuoteLeftOpen(const char* aText)
{
  char quote = 0;
  for (const char* p = aText; *p; p++) {
    if (*p == '\\' && p[1])
      p++;
    else if (quote == 0 && (*p == '"' || *p == '\''))
      quote = *p;
    else if (*p == quote)
      quote = 0;
  }
  return quote != 0;
}
} // namespace

int OrkArgs::Parse(const char* aText, bool aWithCommand)
{
  TheArgOrkList.Clear();
  if (aWithCommand)
    TheOrkCommand = "";
  int counter = aWithCommand ? 0 : 1;
  // The first word is the command word, unless an empty pair ("") stands there.
  auto store = [&](OrkDString& aWord, bool aToList) {
    if (counter == 0 && !aToList)
      TheOrkCommand = aWord;
    else
      TheArgOrkList.Append(aWord);
    counter++;
    aWord = "";
  };
  OrkDString word;
  char quote = 0;
  const char* p = SkipBlanks(aText);
  while (*p) {
    char c = *p;
    if (c == '"' || c == '\'') {
      bool starting = quote != c;
      quote = starting ? c : 0;
      if (!*++p)
        break;
      if (starting && *p == c) {
        store(word, true);
        quote = 0;
        p = SkipBlanks(p + 1);
        continue;
      }
      c = *p;
    }
    if (c == '\\') {
      if (!*++p)
        break;
      c = *p;
    }
    p++;
    if (c == ' ' && !quote) {
      p = SkipBlanks(p);
      store(word, false);
    } else {
      word += c;
    }
  }
  if (!word.IsEmpty())
    store(word, false);
  TheQuoteOpen = QuoteLeftOpen(aText);
  return counter - 1;
}

bool OrkArgs::GetString(const char* aPrompt, OrkDString& aValue, const char* aDefault)
{
  if (GetNext(aValue))
    return true;
  OrkDString line;
  OrkIofReadLine(aPrompt, line);
  if (OrkIofLineRefused())
    return false;
  if (!line.IsEmpty() || !aDefault) {
    // Further words of the answer serve the next requests of the same command.
    Parse(line, false);
    TheTypedFlag = true;
    GetNext(aValue);
  } else {
    aValue = aDefault;
  }
  return true;
}

bool OrkArgs::GetPath(const char* aPrompt, OrkDString& aPath, const char* aDefault)
{
  // The answer to the prompt sets the flag before the name is taken.
  if (!GetString(aPrompt, aPath, aDefault))
    return false;
  if (TheTypedFlag)
    aPath = OrkLatin1ToTerminal(aPath);
  return true;
}

bool OrkArgs::TakesAll(const char* aCommand)
{
  if (TheArgOrkList.Count() == 0)
    return true;
  OrkDString extra, word;
  while (GetNext(word)) {
    extra += extra.IsEmpty() ? "" : " ";
    extra += word;
  }
  OrkIofPrintf("Too many words for %s: %s. A name with blanks goes in quotes (\"my file.dmp\").\n", aCommand,
               static_cast<const char*>(extra));
  return false;
}

int OrkArgs::GetInt(const char* aPrompt, int aDefault)
{
  OrkDString argument;
  int value = aDefault;
  if (GetNext(argument) && (argument.IsEmpty() || ReadInt(argument, &value)))
    return value;
  return AskInt(aPrompt, aDefault);
}

int OrkArgs::AskInt(const char* aPrompt, int aDefault)
{
  for (;;) {
    OrkDString line;
    OrkDString word;
    // No line at all (end of input, not interactive) also gives the default.
    OrkIofReadLine(aPrompt, line);
    if (!line.IsEmpty()) {
      Parse(line, false);
      GetNext(word);
    }
    int value = aDefault;
    if (word.IsEmpty() || ReadInt(word, &value))
      return value;
  }
}
