/*
 * Writes a week's day comments for the selected period, from a reused copy where ReadCopy succeeds
 * and otherwise through the week's handle.
 */
#include "TykActDumpAnnotation.h"

#include "TykMdlWeek.h"

TykActDumpAnnotation::TykActDumpAnnotation() : TykActDump("TykActDumpAnnotation", "TykMdlWeek")
{
}

TykActDumpAnnotation::~TykActDumpAnnotation() {}

bool TykActDumpAnnotation::Execute(OrkHandle& aObj)
{
  // The base reports a missing stream, or checks the type and calls Write.
  if (TheStream == nullptr || !aObj.ReadCopy(TheCopy))
    return TykActDump::Execute(aObj);
  TheCopy.DumpAnnotations(*TheStream, TheSelection.TheFrom, TheSelection.TheTo);
  return true;
}

void TykActDumpAnnotation::Write(OrkHandle& aObj)
{
  TykMdlWeekOrkHandle week = aObj;
  week->DumpAnnotations(*TheStream, TheSelection.TheFrom, TheSelection.TheTo);
}
