/*
 * Stores the library of projects, which adds no fields of its own, and tells a renamed project
 * that its id has changed.
 */
#include "TykMdlLibProject.h"

#include "OrkPersProvider.h"
#include "TykIdProject.h"
#include "TykModelUtil.h"

ORK_STORED_CLASS(TykMdlLibProject, WexModel);

void TykMdlLibProject::Attributes(OrkSaveDevice& aDevice)
{
  TykVersionedAttributes(*this, "TykMdlLibProject", 0, aDevice, [](short) {});
}

bool TykMdlLibProject::RenameLibItem(const OrkDString& aOldName, const OrkDString& aNewName,
                                     WexStatusWexHandle& aStatus)
{
  if (!WexModel::RenameLibItem(aOldName, aNewName, aStatus))
    return false;
  // The rename is done by now, so only the new name leads to the project.
  WexModelOrkHandle project;
  if (GetLibItemQuiet(aNewName, project))
    project->NotifyChanged(TykIdAspectProjectId);
  return true;
}
