/*
 * Passes each named point to one process-wide hook, if set.
 */
#include "OrkCrashPoint.h"

namespace {
OrkCrashHook TheHook = nullptr;
} // namespace

void OrkSetCrashHook(OrkCrashHook aHook)
{
  TheHook = aHook;
}

void OrkCrashPoint(const char* aPoint)
{
  if (TheHook)
    TheHook(aPoint);
}
