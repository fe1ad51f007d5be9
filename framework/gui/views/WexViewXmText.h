// The views of the texts. The multi-line text appends only the new tail
// when the new text extends the shown one (the logger grows this way); the
// text field is set at every update. Neither overwrites what was typed into
// its widget and not yet handed over. Both read the widget's edit access at
// the first update: without it the text stays read-only whatever the
// query-editable callback says.
#ifndef WEXVIEWXMTEXT_H
#define WEXVIEWXMTEXT_H

#include "WexCallback.h"
#include "WexView.h"

#include "OrkDString.h"

class WexWidXmTextCommon;

class WexViewXmTextCommon : public WexView
{
public:
  WEX_TYPE_NAMES(WexViewXmTextCommon, WexView)

  // Value string 0 := the widget's whole text (the block is reset first).
  void GetText(WexCBArgs& aArgs);
  void SetTextUpdateCB(const WexCBDescr& aCallback);
  // Hands the resolved callback, once, a callback that reads this text at
  // any later time (the dialog controller asks it at OK).
  void SetTextGetCB(const WexCBDescr& aCallback);
  void SetQueryEditableCB(const WexCBDescr& aCallback);
  bool TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback) override;

protected:
  // Edit access at the first call, then the query-editable answer.
  void UpdateEditable();
  // The text to show in the widget: the text-update answer; false when
  // there is no callback, or when the widget holds typed text not handed
  // over yet, which it keeps until it hands it over.
  bool TextToShow(WexWidXmTextCommon& aText, OrkDString& aWanted, int& aCursor);

private:
  bool AskText(OrkDString& aText, int& aCursor);

  WexCBDescr TheTextCB;
  WexCBDescr TheTextGetCB;
  WexCBDescr TheEditableCB;
  bool TheEditable = true;
  bool TheInitialised = false;
};

WEX_DECLARE_HANDLE(WexViewXmTextCommon, WexViewWexHandle);

class WexViewXmText : public WexViewXmTextCommon
{
public:
  WEX_TYPE_NAMES(WexViewXmText, WexViewXmTextCommon)
  void Update() override;

private:
  OrkDString TheWidgetText;
};

WEX_DECLARE_HANDLE(WexViewXmText, WexViewXmTextCommonWexHandle);

class WexViewXmTextField : public WexViewXmTextCommon
{
public:
  WEX_TYPE_NAMES(WexViewXmTextField, WexViewXmTextCommon)
  void Update() override;
};

WEX_DECLARE_HANDLE(WexViewXmTextField, WexViewXmTextCommonWexHandle);

WEX_CALLBACK(WexViewXmTextCommon, GetText);

#endif
