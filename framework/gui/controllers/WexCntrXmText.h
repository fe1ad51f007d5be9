// The edit commands of a multi-line text (clear the selection, copy, cut,
// paste) and whether the clipboard holds anything to paste. It acts on the
// text of its own view, whichever widget calls it; on any other widget it
// does nothing.
#ifndef WEXCNTRXMTEXT_H
#define WEXCNTRXMTEXT_H

#include "WexCntr.h"

class WexWidXmTextWexHandle;

class WexCntrXmText : public WexCntr
{
public:
  WexCntrXmText();
  WEX_TYPE_NAMES(WexCntrXmText, WexCntr)
  void Clear(WexCBArgs& aArgs);
  void Copy(WexCBArgs& aArgs);
  void Cut(WexCBArgs& aArgs);
  void Paste(WexCBArgs& aArgs);
  // The bool value: the clipboard holds data in some format.
  void HasSelection(WexCBArgs& aArgs);

private:
  bool GetText(WexWidXmTextWexHandle& aOut);
};

WEX_DECLARE_HANDLE(WexCntrXmText, WexCntrWexHandle);

#endif
