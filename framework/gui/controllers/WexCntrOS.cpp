/*
 * Runs shell command lines in which %Name% marks stand for the answers of callbacks. ExecuteCmd
 * fetches the line, ExpandForShell rewrites it in place, passing each answer through
 * WexShellQuote, and system() runs the result. The expansion must come first, as the shell knows
 * nothing of these marks.
 */
#include "WexCntrOS.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexMonitor.h"
#include "WexProvider.h"

#include <cstdlib>
#include <cstring>
#include <memory>

WEX_PROVIDER(WexCntrOS)

namespace {
// As many replacements as the controllers' own expansion allows.
const int MaxReplacements = 10;
} // namespace

// The text must not be null. An apostrophe turns into four characters, so it's gives 'it'\''s',
// and an empty text gives '', which the shell still counts as a word.
OrkDString WexShellQuote(const char* aText)
{
  OrkDString out("'");
  for (const char* c = aText; *c; c++) {
    if (*c == '\'')
      out += "'\\''";
    else
      out += *c;
  }
  out += '\'';
  return out;
}

WexCntrOS::WexCntrOS()
{
  WEX_CALLBACKS(WexCntrOS, WEX_ON("WexExecuteOSCmd", ExecuteCmd));
}

void WexCntrOS::ExpandForShell(OrkDString& aLine)
{
  OrkDString out;
  int replacements = 0;
  const char* c = aLine;
  while (*c) {
    const char* close = *c == '%' ? strchr(c + 1, '%') : nullptr;
    if (!close) {
      out += *c++;
      continue;
    }
    OrkDString name;
    for (const char* n = c + 1; n < close; n++)
      name += *n;
    std::unique_ptr<WexCallback> callback(replacements < MaxReplacements ? ResolveCallback(name) : nullptr);
    if (!callback) {
      if (replacements >= MaxReplacements)
        WexError("To many replacements in string.");
      else
        WexError("Callback %s not resolved.", static_cast<const char*>(name));
      out += '%';
      out += name;
      // The closing % is looked at again, since it may open the next name: in 5%a%Name% a failed
      // %a% does not hide %Name%.
      c = close;
      continue;
    }
    WexCBArgs args;
    callback->Call(args);
    OrkDString value;
    args.GetValue(value);
    out += WexShellQuote(value);
    replacements++;
    c = close + 1;
  }
  aLine = out;
}

void WexCntrOS::ExecuteCmd(WexCBArgs& aArgs)
{
  OrkDString line;
  if (!aArgs.GetArgs(0, line)) {
    WexError("Empty command in WexExecuteOSCmd.");
    return;
  }
  ExpandForShell(line);
  // system() returns when the shell has ended, so the caller waits here.
  int status = system(line);
  OrkDString notify;
  if (status == 0 || !aArgs.GetArgs(1, notify))
    return;
  if (notify == "NotifyStatus")
    WexWarning("OS command exit status %d", status);
  else
    WexError("Illegal parameter for WexExecuteOSCmd: %s", static_cast<const char*>(notify));
}
