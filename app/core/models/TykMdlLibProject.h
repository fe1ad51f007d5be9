// The library of all projects ("TykProjectLib"), keyed by project id. It
// tells a renamed project that its id changed.
#ifndef TYKMDLLIBPROJECT_H
#define TYKMDLLIBPROJECT_H

#include "WexModel.h"

ORK_DECLARE_HANDLE(TykMdlLibProject, WexModelOrkHandle);

class TykMdlLibProject : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  bool RenameLibItem(const OrkDString& aOldName, const OrkDString& aNewName,
                     WexStatusWexHandle& aStatus) override;
};

#endif
