// What a load says, held until its outcome is known. A line about the file
// (a block refused, a record skipped) is told whatever comes of the load;
// a line about what it changed (a person or project made or updated, the
// records a project took) only once the change is committed: a load that
// fails, or whose commit fails, never says loaded what was not stored.
// The report also counts what the load left out: a load that left anything
// out is not whole, and fails, so that a script sees it.
#ifndef TYKLOADREPORT_H
#define TYKLOADREPORT_H

#include "OrkMonitor.h"

#include <cstdarg>
#include <string>
#include <vector>

class TykLoadReport
{
public:
  // Where the load's own lines go: the console, or the import window's log.
  using Log = void (*)(const char* aFormat, ...);

  // A line of the load about the file, with its line end.
  void Said(const char* aFormat, ...) ORK_PRINTF(2, 3);
  // A line of the load about what it changed, with its line end.
  void Changed(const char* aFormat, ...) ORK_PRINTF(2, 3);
  // Lines of the monitor (WexMessage, WexWarning, WexError): about the file,
  // or, for Counted, what a project took.
  void Message(const char* aFormat, ...) ORK_PRINTF(2, 3);
  void Counted(const char* aFormat, ...) ORK_PRINTF(2, 3);
  void Warning(const char* aFormat, ...) ORK_PRINTF(2, 3);
  void Error(const char* aFormat, ...) ORK_PRINTF(2, 3);

  // Writes the lines held, in their order, and forgets them: the load's
  // into aLog, the monitor's to the monitor; those about a change only when
  // aCommitted.
  void Tell(bool aCommitted, Log aLog);

  bool IsWhole() const { return TheDiscarded == 0 && TheRefused == 0; }

  // Time records not taken.
  int TheDiscarded = 0;
  // Blocks refused whole: their item was left as it was, or never made.
  int TheRefused = 0;

private:
  enum class Channel { Load, Message, Warning, Error };
  struct Line
  {
    Channel TheChannel;
    bool TheChange;
    std::string TheText;
  };
  void Hold(Channel aChannel, bool aChange, const char* aFormat, va_list aArgs);

  std::vector<Line> TheLines;
};

#endif
