#include "TykActDumpAnnotation.h"

#include "TykMdlWeek.h"

TykActDumpAnnotation::TykActDumpAnnotation() : TykActDump("TykActDumpAnnotation", "TykMdlWeek")
{
}

TykActDumpAnnotation::~TykActDumpAnnotation() {}

void TykActDumpAnnotation::Write(OrkHandle& aObj)
{
  TykMdlWeekOrkHandle week = aObj;
  week->DumpAnnotations(*TheStream, TheSelection.TheFrom, TheSelection.TheTo);
}
