#include "TykCmdRegisterProject.h"

#include "OrkArgs.h"
#include "OrkIof.h"
#include "OrkRefusal.h"
#include "OrkTransaction.h"
#include "OrkUtil.h"
#include "TykMdlProject.h"
#include "TykModelUtil.h"
#include "TykUtil.h"

TYK_COMMAND_PROVIDER(TykCmdRegisterProject, "rp", "Register project with description.",
                     "This command registers a new project.\n"
                     "Usage: rp <project id> <project description>");

// Registering projects is the project window's work: who may and what is
// added are the project list's rule (TykMdlProject::MayAdd), in the same
// words. The id is taken
// without blanks around it; a refused one leaves the library as it was.
int TykCmdRegisterProject::Execute(OrkArgs& aArgs)
{
  OrkDString id;
  OrkDString description;
  // A refused answer ends the command: nothing is made.
  if (!aArgs.GetString("Project name: ", id, nullptr) ||
      !aArgs.GetString("Project description: ", description, nullptr) || !aArgs.TakesAll("rp"))
    return Failed;
  OrkUtilTrimBlanks(id);
  if (id.IsEmpty()) {
    OrkIofPrintf("No project name given.\n");
    return Failed;
  }
  OrkTransaction transaction(TykTimeDB);
  if (!TykTimeDB.CheckWritable("register a project"))
    return Failed;
  OrkRefusal added = TykMdlProject::MayAdd(id);
  if (added.IsRefused())
    return Answer(added);
  WexModelOrkHandle library;
  TykMdlProject::GetProjectLib(library);
  TykMdlProjectOrkHandle project;
  project.NewObject("TykMdlProject", *library.Database());
  OrkRefusal described = project->SetDescription(description);
  if (described.IsRefused())
    return Answer(described);
  if (!library->AddLibItemQuiet(id, project)) {
    OrkIofPrintf("Project %s could not be added to the list of projects.\n", static_cast<const char*>(id));
    return Failed;
  }
  project->AdmitRegistrar();
  return transaction.Commit() ? Done : Failed;
}
