// The make tool of description sources: lists the make list of the setup
// database, adds files to it, opens a file for editing and queues compiles
// of all, the selected or only the changed files.
#ifndef WEXWRPLIBSOURCEFILES_H
#define WEXWRPLIBSOURCEFILES_H

#include "WexWrp.h"

class WexWrpLibSourceFiles : public WexWrp
{
public:
  WexWrpLibSourceFiles();
  WEX_TYPE_NAMES(WexWrpLibSourceFiles, WexWrp)

  // Binds the make list.
  void AttachOwnModel() override;

  void MakeAll(WexCBArgs& aArgs);
  void MakeCurrentFile(WexCBArgs& aArgs);
  void CompileAll(WexCBArgs& aArgs);
  void EditFile(WexCBArgs& aArgs);
  void AddFile(WexCBArgs& aArgs);

private:
  // The number of compiles queued; -1, logged, without a make list.
  int Make(bool aForced);
};

WEX_DECLARE_HANDLE(WexWrpLibSourceFiles, WexWrpWexHandle);

#endif
