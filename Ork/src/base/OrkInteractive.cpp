/*
 * Keeps one flag for the whole process, interactive until OrkIofSetBatch clears it.
 */
#include "OrkInteractive.h"

namespace {
bool TheInteractiveFlag = true;
} // namespace

void OrkIofSetBatch()
{
  TheInteractiveFlag = false;
}

void OrkIofSetInteractive()
{
  TheInteractiveFlag = true;
}

bool OrkIofIsInteractive()
{
  return TheInteractiveFlag;
}
