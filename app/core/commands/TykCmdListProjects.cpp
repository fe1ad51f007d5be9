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
  for (int i = 0; i < lines.Size(); i++)
    OrkIofPrintf("%s\n", (const char*)lines[i]);
  return Done;
}
