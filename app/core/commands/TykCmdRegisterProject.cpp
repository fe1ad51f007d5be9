#include "TykCmdRegisterProject.h"

#include "OrkArgs.h"
#include "OrkIof.h"
#include "OrkTransaction.h"
#include "OrkUtil.h"
#include "TykMdlProject.h"
#include "TykModelUtil.h"
#include "TykUtil.h"

TYK_COMMAND_PROVIDER(TykCmdRegisterProject, "rp", "Register project with description.",
                     "This command registers a new project.\n"
                     "Usage: rp <project id> <project description>");

// The id is taken without blanks around it. An empty id, or one in use,
// fails, says why and leaves the library as it was: an empty one is all that
// the library refuses besides an id in use.
int TykCmdRegisterProject::Execute(OrkArgs& aArgs)
{
  OrkDString id;
  OrkDString description;
  aArgs.GetString("Project name: ", id, nullptr);
  aArgs.GetString("Project description: ", description, nullptr);
  OrkUtilTrimBlanks(id);
  if (id.IsEmpty()) {
    OrkIofPrintf("No project name given.\n");
    return Failed;
  }
  OrkTransaction transaction(TykTimeDB);
  if (!TykTimeDB.CheckWritable("register a project"))
    return Failed;
  WexModelOrkHandle library;
  TykMdlProject::GetProjectLib(library);
  OrkDString full = TykLibraryFullText(library, "projects");
  if (!full.IsEmpty()) {
    OrkIofPrintf("%s\n", static_cast<const char*>(full));
    return Failed;
  }
  TykMdlProjectOrkHandle project;
  project.NewObject("TykMdlProject", *library.Database());
  project->SetDescription(description);
  if (!library->AddLibItemQuiet(id, project)) {
    OrkIofPrintf("Project %s exists already.\n", static_cast<const char*>(id));
    return Failed;
  }
  return transaction.Commit() ? Done : Failed;
}
