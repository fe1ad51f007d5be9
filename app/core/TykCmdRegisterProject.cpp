/*
 * Creates a project from an id and a description. The object is made and described first and then
 * entered in the library under its id, all in one transaction that is committed last.
 */
#include "TykCmdRegisterProject.h"

#include "OrkArgs.h"
#include "OrkTransaction.h"
#include "TykMdlProject.h"
#include "TykUtil.h"

TYK_COMMAND_PROVIDER(TykCmdRegisterProject, "rp", "Register project with description.",
                     "This command registers a new project.\n"
                     "Usage: rp <project id> <project description>");

// An id in use (or an empty one) fails and leaves the library as it was.
int TykCmdRegisterProject::Execute(OrkArgs& aArgs)
{
  OrkDString id;
  OrkDString description;
  aArgs.GetString("Project name: ", id, nullptr);
  aArgs.GetString("Project description: ", description, nullptr);
  OrkTransaction transaction(TykTimeDB);
  WexModelOrkHandle library;
  TykMdlProject::GetProjectLib(library);
  TykMdlProjectOrkHandle project;
  project.NewObject("TykMdlProject", *library.Database());
  project->SetDescription(description);
  // The library decides whether the id can be used; a refusal returns without reaching Commit.
  if (!library->AddLibItemQuiet(id, project))
    return 1;
  return transaction.Commit() ? 2 : 1;
}
