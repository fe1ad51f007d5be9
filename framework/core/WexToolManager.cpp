/*
 * Answers for the absent display: opening it fails, and panics go to the log.
 */
#include "WexToolManager.h"

#include "OrkDString.h"
#include "WexMonitor.h"

#include <cstdarg>

WexToolManager* WexToolMgr = nullptr;

bool WexToolManager::OpenDisplay(int&, char**, const char*, const char*)
{
  WexError("The graphical front end is not available in this build; use -cmd.");
  return false;
}

void WexToolManager::Panic(const char* aFormat, ...)
{
  OrkDString text("Panic ");
  va_list args;
  va_start(args, aFormat);
  // Passed through "%s", so percent signs in the finished text are not read as formats.
  WexError("%s", static_cast<const char*>(text.AppendVFormat(aFormat, args)));
  va_end(args);
}
