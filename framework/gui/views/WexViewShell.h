// The view of a shell: keeps the window title up to date from a callback.
#ifndef WEXVIEWSHELL_H
#define WEXVIEWSHELL_H

#include "WexView.h"

class WexViewShell : public WexView
{
public:
  WEX_TYPE_NAMES(WexViewShell, WexView)

  // Resolved now; asked for the title (value string 0) at every update.
  void SetTitleUpdateCB(const WexCBDescr& aCallback);
  bool TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback) override;
  void Update() override;

private:
  WexCBDescr TheTitleCB;
};

WEX_DECLARE_HANDLE(WexViewShell, WexViewWexHandle);

#endif
