// The project list: the projects through the library protocol (the project
// editor edits the selected one), deletion of a project without time
// records, the printable project list and the ids of the projects the
// current user may book on.
#ifndef TYKWRPLIBPROJECT_H
#define TYKWRPLIBPROJECT_H

#include "WexWrp.h"

class TykWrpLibProject : public WexWrp
{
public:
  TykWrpLibProject();
  WEX_TYPE_NAMES(TykWrpLibProject, WexWrp)
  // Binds the project library when the window is opened by name.
  void AttachOwnModel() override;
  // Projects are made and renamed by whoever may register them
  // (TykMdlProject::MayAdd).
  OrkRefusal CheckNewItemName(const OrkDString& aName) override;
  // Its maker is admitted to a new project, as by rp.
  void TakeNewItem(OrkHandle& aItem) override;

  // Refused with a status while any time record refers to the project, or
  // for a login that may not change projects.
  void DeleteProject(WexCBArgs& aArgs);
  void CreateProjectList(WexCBArgs& aArgs);
  // Open projects with an open resource for the current user, in library
  // order.
  void AvailProjects(WexCBArgs& aArgs);
};

WEX_DECLARE_HANDLE(TykWrpLibProject, WexWrpWexHandle);

#endif
