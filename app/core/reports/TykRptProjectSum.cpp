/*
 * Prints the hours the base class has counted for one project as a row of fixed columns.
 */
#include "TykRptProjectSum.h"

#include "TykActUtil.h"
#include "TykMdlProject.h"

TykRptProjectSum::TykRptProjectSum(const OrkDString& aProjectId)
    : TykRptSum(aProjectId, "Illegal object in TykRptProjectSum::Execute\n")
{
}

TykRptProjectSum::~TykRptProjectSum() {}

// A project deleted since is shown by its id alone.
void TykRptProjectSum::AppendLine(OrkDString& aText)
{
  OrkDString description;
  TykMdlProjectOrkHandle project;
  // When the project is not found the description stays empty, and the format fills its 25
  // characters with blanks, so the hours keep their columns.
  if (TykMdlProject::FindProject(TheId, project))
    project->Description(description);
  aText.AppendFormat("%-15.15s%-25.25s%10.1f%10.1f%10.1f%10.1f\n", (const char*)TheId,
                  (const char*)description, NormalTime() / 10.0, OverTime() / 10.0,
                  PaidOverTime() / 10.0, TotalTime() / 10.0);
}
