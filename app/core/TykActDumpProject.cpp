/*
 * Writes a project as nested blocks. Write opens the project's block and hands over to
 * WriteProject, which fills a block that is already open with the parts the selection asks for.
 * Resources and time records are written by actions of their own, which get the same stream, so
 * that their blocks land inside the project's.
 */
#include "TykActDumpProject.h"

#include "QamSaveStream.h"
#include "TykActDumpResource.h"
#include "TykActDumpTimeRec.h"
#include "TykAssocDefs.h"
#include "TykMdlProject.h"

TykActDumpProject::TykActDumpProject() : TykActDump("TykActDumpProject", "TykMdlProject") {}

TykActDumpProject::~TykActDumpProject() {}

void TykActDumpProject::Write(OrkHandle& aObj)
{
  TykMdlProjectOrkHandle project = aObj;
  OrkDString id;
  project->ProjectId(id);
  TheStream->BeginBlock("TykMdlProject", id);
  WriteProject(*TheStream, project, TheSelection);
  TheStream->EndBlock();
}

void TykActDumpProject::WriteProject(QamSaveStream& aStream, TykMdlProjectOrkHandle& aProject,
                                     const TykDumpSelection& aSelection)
{
  if (aSelection.TheProjects) {
    WriteEntries(aStream, aProject);
    // The Resources block is opened and closed even when the project has no resources.
    aStream.BeginBlock("Resources");
    TykActDumpResource resources;
    resources.SetStream(&aStream);
    aProject->ForEachAssoc(resources, TykAssocProjectResources);
    aStream.EndBlock();
  }
  if (aSelection.TheTime) {
    aStream.BeginBlock("TimRecs");
    TykActDumpTimeRec records;
    records.SetStream(&aStream);
    // The selection goes on to the time records, to narrow them by user and period; resources are
    // written without a filter.
    records.SetFilter(aSelection);
    aProject->ForEachAssoc(records, TykAssocPTime);
    aStream.EndBlock();
  }
}

void TykActDumpProject::WriteEntries(QamSaveStream& aStream, TykMdlProjectOrkHandle& aProject)
{
  OrkDString text;
  aProject->Description(text);
  AddIfSet(aStream, "TheDescription", text);
  int number = 0;
  aProject->CustNumber(number);
  AddIfSet(aStream, "TheCustNumber", number);
  bool billable = false;
  aProject->IsBillable(billable);
  AddIfSet(aStream, "IsBillable", billable ? 1 : 0);
  AddIfSet(aStream, "TheClosedFlag", aProject->ClosedFlag() ? 1 : 0);
  aProject->TimeEstimate(number);
  AddIfSet(aStream, "TheTimeEstimate", number);
  aProject->Remarks(text);
  AddIfSet(aStream, "TheRemarks", text);
  aProject->Creator(text);
  AddIfSet(aStream, "TheCreator", text);
  OrkDate created;
  aProject->CreationDate(created);
  // An unset date gets no entry; a set one is written as the number that TykDumpReader gives back
  // to SetTime.
  if (created.IsSet())
    aStream.Add("TheCreationDate", int(created.GetTime()));
}
