// The views of the standard dialogs: the title from the title-update
// callback, and the message (message box) or the list items (selection
// boxes) from theirs, at every update.
#ifndef WEXVIEWXMMESSAGEBOX_H
#define WEXVIEWXMMESSAGEBOX_H

#include "WexView.h"

// What both dialog views share; not made on its own.
class WexViewXmDialogBox : public WexView
{
public:
  WEX_TYPE_NAMES(WexViewXmDialogBox, WexView)
  void SetTitleUpdateCB(const WexCBDescr& aCallback);
  bool TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback) override;

protected:
  void UpdateTitle();

private:
  WexCBDescr TheTitleCB;
};

WEX_DECLARE_HANDLE(WexViewXmDialogBox, WexViewWexHandle);

class WexViewXmMessageBox : public WexViewXmDialogBox
{
public:
  WEX_TYPE_NAMES(WexViewXmMessageBox, WexViewXmDialogBox)
  // A name that does not resolve is reported here too.
  void SetMessageUpdateCB(const WexCBDescr& aCallback);
  bool TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback) override;
  // Without a message callback the error is logged and the title still
  // follows its callback.
  void Update() override;

private:
  WexCBDescr TheMessageCB;
};

WEX_DECLARE_HANDLE(WexViewXmMessageBox, WexViewXmDialogBoxWexHandle);

class WexViewXmSelectionBox : public WexViewXmDialogBox
{
public:
  WEX_TYPE_NAMES(WexViewXmSelectionBox, WexViewXmDialogBox)
  void SetListUpdateCB(const WexCBDescr& aCallback);
  bool TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback) override;
  void Update() override;

private:
  WexCBDescr TheListCB;
};

WEX_DECLARE_HANDLE(WexViewXmSelectionBox, WexViewXmDialogBoxWexHandle);

#endif
