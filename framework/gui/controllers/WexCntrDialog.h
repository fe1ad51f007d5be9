// The controller of the generic input dialogs: one dialog window serves many
// purposes because what it shows and whom it tells the result are handed in
// at run time by a dialog description, right after the widgets were built.
// Each text is fixed (expanded once, then) or a callback asked anew at every
// update.
#ifndef WEXCNTRDIALOG_H
#define WEXCNTRDIALOG_H

#include "WexCntr.h"

#include "OrkTmpArray.h"

#include <memory>

class WexCallback;

class WexCntrDialog : public WexCntr
{
public:
  WexCntrDialog();
  ~WexCntrDialog() override;
  WEX_TYPE_NAMES(WexCntrDialog, WexCntr)

  // The own chain first, then the widget's lookup (its controllers and the
  // parent widgets), so that a dialog reaches its opener's callbacks.
  WexCallback* ResolveCallback(const OrkDString& aName) override;

  void SetTitle(const OrkDString& aText, bool aIsCB) { SetText(Title, aText, aIsCB); }
  void SetOkLabel(const OrkDString& aText, bool aIsCB) { SetText(OkLabel, aText, aIsCB); }
  void SetCancelLabel(const OrkDString& aText, bool aIsCB) { SetText(CancelLabel, aText, aIsCB); }
  void SetLabel1(const OrkDString& aText, bool aIsCB) { SetText(Label1, aText, aIsCB); }
  void SetLabel2(const OrkDString& aText, bool aIsCB) { SetText(Label2, aText, aIsCB); }
  // In the callback form the arguments are appended to the default's own.
  void SetDefault1(const OrkDString& aText, const OrkDStringOrkTmpArray& aArgs, bool aIsCB);
  void SetDefault2(const OrkDString& aText, const OrkDStringOrkTmpArray& aArgs, bool aIsCB);
  // Stored only: the notify callback's status is what refuses an input.
  void SetValidate1(const OrkDString& aName, const OrkDStringOrkTmpArray&) { TheValidate1 = aName; }
  void SetValidate2(const OrkDString& aName, const OrkDStringOrkTmpArray&) { TheValidate2 = aName; }
  void SetNotifyCB(const OrkDString& aName, const OrkDStringOrkTmpArray& aArgs);
  void SetCancelCB(const OrkDString& aName);

  void OkActionCB(WexCBArgs& aArgs);
  void CancelActionCB(WexCBArgs& aArgs);
  void SetGetText1CB(WexCBArgs& aArgs);
  void SetGetText2CB(WexCBArgs& aArgs);
  void GetTitleCB(WexCBArgs& aArgs) { Answer(Title, aArgs); }
  void GetOkLabelCB(WexCBArgs& aArgs) { Answer(OkLabel, aArgs); }
  void GetCancelLabelCB(WexCBArgs& aArgs) { Answer(CancelLabel, aArgs); }
  void GetLabel1CB(WexCBArgs& aArgs) { Answer(Label1, aArgs); }
  void GetLabel2CB(WexCBArgs& aArgs) { Answer(Label2, aArgs); }
  void GetDefault1CB(WexCBArgs& aArgs) { Answer(Default1, aArgs); }
  void GetDefault2CB(WexCBArgs& aArgs) { Answer(Default2, aArgs); }

private:
  enum Slot { Title, OkLabel, CancelLabel, Label1, Label2, Default1, Default2, SlotCount };

  // A fixed text, or the callback that answers for it; the arguments are
  // handed to a default's callback in place of the asking view's.
  struct Text {
    OrkDString text;
    std::unique_ptr<WexCallback> callback;
    OrkDStringOrkTmpArray args;
  };

  void SetText(Slot aSlot, const OrkDString& aText, bool aIsCB);
  void SetDefault(Slot aSlot, const OrkDString& aText, const OrkDStringOrkTmpArray& aArgs, bool aIsCB);
  void Answer(Slot aSlot, WexCBArgs& aArgs);
  // The text a view's getter delivers, or false without a getter.
  static bool FetchText(const std::unique_ptr<WexCallback>& aGetter, OrkDString& aOut);

  Text TheTexts[SlotCount];
  OrkDString TheValidate1;
  OrkDString TheValidate2;
  std::unique_ptr<WexCallback> TheGetText1;
  std::unique_ptr<WexCallback> TheGetText2;
  std::unique_ptr<WexCallback> TheNotify;
  OrkDStringOrkTmpArray TheNotifyArgs;
  std::unique_ptr<WexCallback> TheCancel;
};

WEX_DECLARE_HANDLE(WexCntrDialog, WexCntrWexHandle);

#endif
