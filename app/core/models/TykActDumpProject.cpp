#include "TykActDumpProject.h"

#include "QamSaveStream.h"
#include "TykMdlProject.h"

TykActDumpProject::TykActDumpProject() : TykActDump("TykActDumpProject", "TykMdlProject") {}

TykActDumpProject::~TykActDumpProject() {}

void TykActDumpProject::Write(OrkHandle& aObj)
{
  TykMdlProjectOrkHandle project = aObj;
  OrkDString id;
  project->ProjectId(id);
  TheStream->BeginBlock("TykMdlProject", id);
  TheRecords.SetStream(TheStream);
  TheRecords.SetFilter(TheSelection);
  project->Dump(*TheStream, TheSelection, TheRecords);
  TheStream->EndBlock();
}
