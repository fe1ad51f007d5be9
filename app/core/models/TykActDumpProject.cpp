/*
 * Frames each project's own dump as a block and lends it one shared record action.
 */
#include "TykActDumpProject.h"

#include "TykDumpFormat.h"
#include "TykMdlProject.h"

TykActDumpProject::TykActDumpProject() : TykActDump("TykActDumpProject", "TykMdlProject") {}

TykActDumpProject::~TykActDumpProject() {}

void TykActDumpProject::Write(OrkHandle& aObj)
{
  TykMdlProjectOrkHandle project = aObj;
  OrkDString id;
  project->ProjectId(id);
  TykDumpFormat::Begin(*TheStream, TykDumpRow::Project, id);
  // The record action has its own stream and selection, so both are set before the dump uses it.
  TheRecords.SetStream(TheStream);
  TheRecords.SetFilter(TheSelection);
  project->Dump(*TheStream, TheSelection, TheRecords);
  TykDumpFormat::End(*TheStream);
}
