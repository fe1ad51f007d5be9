/*
 * Turns each project handed to Execute into one text line in a list that the caller owns. ListAll
 * does the wiring itself, with the project library as both the naming scope and the collection
 * walked.
 */
#include "TykActListProject.h"

#include "TykActUtil.h"
#include "TykMdlProject.h"
#include "WexMonitor.h"

TykActListProject::TykActListProject() : TheNameList(nullptr) {}

TykActListProject::~TykActListProject() {}

void TykActListProject::ListAll(OrkDStringOrkTmpArray& aLines)
{
  WexModelOrkHandle library;
  TykMdlProject::GetProjectLib(library);
  TykActListProject list;
  list.SetScope(library);
  list.SetNameList(&aLines);
  library->ForEachLibItem(list);
}

bool TykActListProject::Execute(OrkHandle& aObj)
{
  OrkRequire(!aObj.IsNull(), "!anAssocObj.IsNull( )");
  OrkRequire(!TheScope.IsNull(), "!TheScope.IsNull( )");
  // Unlike the two conditions above, a missing list is logged and answered with false.
  if (!TheNameList) {
    WexError("TykActListProject::Execute TheNameList is nil.");
    return false;
  }
  // An object of another type adds no line, yet the result stays true.
  if (!TykActAccepts(aObj, "TykMdlProject", "Illegal object in TykActListProject::Execute\n",
                     TykActOrkError))
    return true;
  TykMdlProjectOrkHandle project = aObj;
  OrkDString line;
  project.GetName(TheScope, line);
  OrkDString description;
  project->Description(description);
  line += "\t- ";
  line += description;
  TheNameList->Append(line);
  return true;
}
