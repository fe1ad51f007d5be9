// The standard window commands: end the program, close (after asking the
// wrapper or forced), hide or iconify the tool, pop a dialog down.
#ifndef WEXCNTREXIT_H
#define WEXCNTREXIT_H

#include "WexCntr.h"

class WexCntrExit : public WexCntr
{
public:
  WexCntrExit();
  WEX_TYPE_NAMES(WexCntrExit, WexCntr)

  // Queued; when it runs, each window's work not stored is settled first
  // (WexWrp::SettleUnsaved), and a Cancel there keeps the program running.
  void ExitProgram(WexCBArgs& aArgs);
  void ExitTool(WexCBArgs& aArgs);
  void ForceExitTool(WexCBArgs& aArgs);
  void CloseTool(WexCBArgs& aArgs);
  void Iconify(WexCBArgs& aArgs);
  void PopdownDialogCB(WexCBArgs& aArgs) { PopdownDialog(aArgs); }

private:
  // The widget of the top view of the tool this controller belongs to.
  bool FindTool(WexHandle& aOut);
  void QueueClose(bool aForced);
};

WEX_DECLARE_HANDLE(WexCntrExit, WexCntrWexHandle);

#endif
