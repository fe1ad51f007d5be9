#include "TykCmdRegisterProject.h"

#include "OrkArgs.h"
#include "OrkUtil.h"
#include "TykMdlProject.h"
#include "TykTransaction.h"

TYK_COMMAND_PROVIDER(TykCmdRegisterProject, "rp", "Register project with description.",
                     "This command registers a new project.\n"
                     "Usage: rp <project id> <project description>");

// The id is taken without blanks around it. An id in use (or an empty one) fails and leaves the library as it was.
int TykCmdRegisterProject::Execute(OrkArgs& aArgs)
{
  OrkDString id;
  OrkDString description;
  aArgs.GetString("Project name: ", id, nullptr);
  aArgs.GetString("Project description: ", description, nullptr);
  OrkUtilTrimBlanks(id);
  TykTransaction transaction;
  WexModelOrkHandle library;
  TykMdlProject::GetProjectLib(library);
  TykMdlProjectOrkHandle project;
  project.NewObject("TykMdlProject", *library.Database());
  project->SetDescription(description);
  if (!library->AddLibItemQuiet(id, project)) {
    project.DeleteObject();
    return 1;
  }
  return 2;
}
