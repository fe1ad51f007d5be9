/*
 * Holds one process-wide finder, asked anew at each WexTools() call.
 */
#include "WexToolHost.h"

namespace {
WexToolHostFinder TheFinder = nullptr;
} // namespace

void WexSetToolHostFinder(WexToolHostFinder aFinder)
{
  TheFinder = aFinder;
}

WexToolHost* WexTools()
{
  return TheFinder ? TheFinder() : nullptr;
}
