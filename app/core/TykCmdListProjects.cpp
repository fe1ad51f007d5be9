/*
 * Collects the lines of all projects inside a transaction, then prints them in order.
 */
#include "TykCmdListProjects.h"

#include "OrkArgs.h"
#include "OrkIof.h"
#include "TykActListProject.h"
#include "TykTransaction.h"

TYK_COMMAND_PROVIDER(TykCmdListProjects, "lp", "List projects.",
                     "This command lists all registered project.\nUsage: lp");

int TykCmdListProjects::Execute(OrkArgs&)
{
  TykTransaction transaction;
  OrkDStringOrkTmpArray lines;
  TykActListProject::ListAll(lines);
  // Printed through %s, so that a percent sign in a line stays plain text.
  for (int i = 0; i < lines.Size(); i++)
    OrkIofPrintf("%s\n", (const char*)lines[i]);
  return 2;
}
