/*
 * A project library that adds no stored fields to its base class and changes only renaming: the
 * new id is trimmed, the base class renames, and the project is then notified.
 */
#include "TykMdlLibProject.h"

#include "OrkPersProvider.h"
#include "OrkUtil.h"
#include "TykIdProject.h"
#include "TykModelUtil.h"

ORK_STORED_CLASS(TykMdlLibProject, WexModel);

void TykMdlLibProject::Attributes(OrkSaveDevice& aDevice)
{
  TykVersionedAttributes(*this, "TykMdlLibProject", 0, aDevice, [](short) {});
}

// The new id is taken without blanks around it, as a new project's is.
bool TykMdlLibProject::RenameLibItem(const OrkDString& aOldName, const OrkDString& aNewName,
                                     WexStatusWexHandle& aStatus)
{
  OrkDString name = aNewName;
  OrkUtilTrimBlanks(name);
  if (!WexModel::RenameLibItem(aOldName, name, aStatus))
    return false;
  WexModelOrkHandle project;
  // Looked up by the trimmed name, the one the base class was given.
  if (GetLibItemQuiet(name, project))
    project->NotifyChanged(TykIdAspectProjectId);
  return true;
}
