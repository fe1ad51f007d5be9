/*
 * Collects the project lines inside a transaction and prints them in one go. The arguments are
 * checked first, so a refused command line never opens the transaction.
 */
#include "TykCmdListProjects.h"

#include "OrkArgs.h"
#include "OrkIof.h"
#include "OrkTransaction.h"
#include "TykActListProject.h"
#include "TykUtil.h"

TYK_COMMAND_PROVIDER(TykCmdListProjects, "lp", "List projects.",
                     "This command lists all registered project.\nUsage: lp");

int TykCmdListProjects::Execute(OrkArgs& aArgs)
{
  if (!aArgs.TakesAll("lp"))
    return Failed;
  OrkTransaction transaction(TykTimeDB);
  OrkDStringOrkTmpArray lines;
  TykActListProject::ListAll(lines);
  OrkIofPrintLines(lines);
  return Done;
}
