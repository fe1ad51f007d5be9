/*
 * Finds one project, walks its time records once and prints the lines gathered on the way, then
 * the sums. The walk fills both, so nothing is printed until it is over.
 */
#include "TykCmdListProjectTime.h"

#include "OrkArgs.h"
#include "OrkIof.h"
#include "OrkTransaction.h"
#include "TykActSumTimeUsed.h"
#include "TykAssocDefs.h"
#include "TykMdlProject.h"
#include "TykUtil.h"

TYK_COMMAND_PROVIDER(TykCmdListProjectTime, "lpt", "List time used on project.",
                     "This command lists time registered on the specified project.\n"
                     "Usage: lpt <project id>");

int TykCmdListProjectTime::Execute(OrkArgs& aArgs)
{
  OrkDString id;
  if (!aArgs.GetString("Project name: ", id, nullptr) || !aArgs.TakesAll("lpt"))
    return Failed;
  // Opened only after the project name is in, so it is not held while the user types.
  OrkTransaction transaction(TykTimeDB);
  TykMdlProjectOrkHandle project;
  OrkRefusal found = TykMdlProject::Find(id, project);
  if (found.IsRefused())
    return Answer(found);
  OrkDString lines;
  TykActSumTimeUsed sum;
  sum.SetList(&lines);
  project->ForEachAssoc(sum, TykAssocPTime);
  OrkIofPrintf("%s", (const char*)lines);
  // The sums count tenths: 375 prints as 37.5. Dividing by 10.0 rather than 10 keeps the fraction.
  OrkIofPrintf("Normal time    : %4.1f\n", sum.NormalTime() / 10.0);
  OrkIofPrintf("Over time      : %4.1f\n", sum.OverTime() / 10.0);
  OrkIofPrintf("Paid over time : %4.1f\n", sum.PaidOverTime() / 10.0);
  OrkIofPrintf("Total time used: %4.1f\n", sum.SumTime() / 10.0);
  return Done;
}
