// The argument set of a program start or of one command line: a command
// word and its arguments, with quoting, options and prompting for values
// that are missing.
#ifndef ORKARGS_H
#define ORKARGS_H

#include "OrkDStringOrkList.h"

class OrkArgs
{
public:
  OrkArgs();
  OrkArgs(int aArgc, const char** aArgv);
  virtual ~OrkArgs();

  // argv[0] becomes the command word, the rest the arguments, unchanged.
  void Initialize(int aArgc, const char** aArgv);
  void GetCommand(OrkDString& aWord) const { aWord = TheOrkCommand; }
  // Removes every argument equal to aName; true when there was one.
  bool HasOption(const char* aName);
  // The argument after the last aName; every aName and its values go.
  bool GetOption(const char* aName, OrkDString& aValue);
  bool GetNext(OrkDString& aValue);
  void GetRest(OrkDStringOrkList& aOut);
  // A line of a command file, whose words are taken as the file holds them.
  int ParseLine(const char* aLine);
  // A line typed on the console and kept in ISO-8859-1 (OrkIofReadLine).
  int ParseTypedLine(const char* aLine);
  // Splits a text into words (quotes, backslashes); the number of
  // arguments, the command word not counted; -1 for a line without words.
  int Parse(const char* aText, bool aWithCommand);
  // Whether the text last parsed left a quote open: its last word runs to
  // the end of the line, and a command file refuses the line.
  bool LeftQuoteOpen() const { return TheQuoteOpen; }
  void Clear();
  int Count() const { return TheArgOrkList.Count(); }

  // The next argument, else the answer to the prompt (or aDefault for an
  // empty answer). False when the answer was refused (the reason is
  // printed): the command ends with nothing made.
  bool GetString(const char* aPrompt, OrkDString& aValue, const char* aDefault);
  // GetString for a file's name, as the system names the file: a name
  // typed on the console (a typed line or an answer) goes back to the
  // bytes typed, one of a command file or of the program's arguments goes
  // as it is. Messages show it through OrkPathShown.
  bool GetPath(const char* aPrompt, OrkDString& aPath, const char* aDefault);
  // True when the command has taken every word it was given; otherwise
  // says which words are too many for aCommand, and how to quote a name
  // with blanks.
  bool TakesAll(const char* aCommand);
  // The next argument as a number, else asks until a number or an empty
  // answer (aDefault) comes.
  int GetInt(const char* aPrompt, int aDefault);

private:
  OrkArgs(const OrkArgs&) = delete;
  OrkArgs& operator=(const OrkArgs&) = delete;

  int AskInt(const char* aPrompt, int aDefault);

  OrkDStringOrkList TheArgOrkList;
  OrkDString TheOrkCommand;
  // The words held were typed on the console and converted to ISO-8859-1.
  bool TheTypedFlag = false;
  bool TheQuoteOpen = false;
};

#endif
