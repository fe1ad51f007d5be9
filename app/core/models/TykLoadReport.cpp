/*
 * Formats each line of a load as it is said and holds it with its channel and change flag until
 * Tell writes the lines in order. Formatting cannot wait for Tell, because the variable arguments
 * are gone once the entry returns.
 */
#include "TykLoadReport.h"

#include "OrkDString.h"
#include "WexMonitor.h"

#include <cstdarg>

void TykLoadReport::Hold(Channel aChannel, bool aChange, const char* aFormat, va_list aArgs)
{
  OrkDString text;
  text.VFormat(aFormat, aArgs);
  TheLines.push_back({aChannel, aChange, static_cast<const char*>(text)});
}

// The entries differ only in the channel and whether the line tells a
// change: each hands its arguments to Hold.
#define TYK_HOLDING_ENTRY(Name, Channel, Change)      \
  void TykLoadReport::Name(const char* aFormat, ...) \
  {                                                  \
    va_list args;                                    \
    va_start(args, aFormat);                         \
    Hold(Channel, Change, aFormat, args);            \
    va_end(args);                                    \
  }

TYK_HOLDING_ENTRY(Said, Channel::Load, false)
TYK_HOLDING_ENTRY(Changed, Channel::Load, true)
TYK_HOLDING_ENTRY(Message, Channel::Message, false)
TYK_HOLDING_ENTRY(Counted, Channel::Message, true)
TYK_HOLDING_ENTRY(Warning, Channel::Warning, false)
TYK_HOLDING_ENTRY(Error, Channel::Error, false)

#undef TYK_HOLDING_ENTRY

void TykLoadReport::Tell(bool aCommitted, Log aLog)
{
  for (const Line& line : TheLines) {
    if (line.TheChange && !aCommitted)
      continue;
    const char* text = line.TheText.c_str();
    switch (line.TheChannel) {
    // The held text is passed as an argument to "%s", not as the format: a percent sign in a name
    // must not be read as a conversion.
    case Channel::Load:
      aLog("%s", text);
      break;
    case Channel::Message:
      WexMessage("%s", text);
      break;
    case Channel::Warning:
      WexWarning("%s", text);
      break;
    case Channel::Error:
      WexError("%s", text);
      break;
    }
  }
  // Changes skipped for want of a commit are dropped here too, so a later Tell cannot bring them
  // back. The two counts stay.
  TheLines.clear();
}
