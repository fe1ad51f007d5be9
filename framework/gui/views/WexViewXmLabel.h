// The view of a label: its text and picture from the label and pixmap
// callbacks. The text is set only when it changed since the last one it
// set, so that a refresh with the same text costs no redraw.
#ifndef WEXVIEWXMLABEL_H
#define WEXVIEWXMLABEL_H

#include "WexView.h"

#include "OrkDString.h"

class WexViewXmLabel : public WexView
{
public:
  WEX_TYPE_NAMES(WexViewXmLabel, WexView)

  // Both resolved now.
  void SetLabelUpdateCB(const WexCBDescr& aCallback);
  void SetPixmapUpdateCB(const WexCBDescr& aCallback);
  bool TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback) override;
  void Update() override;

protected:
  // For the buttons: the first call reads the widget's edit access and
  // makes the widget insensitive without it.
  void InitEditAccess();
  // The base's query-sensitive handling with edit access, else insensitive.
  void ButtonSensitivity();

private:
  WexCBDescr TheLabelCB;
  WexCBDescr ThePixmapCB;
  OrkDString TheLastLabel;
  bool TheAccessRead = false;
  bool TheEditAccess = false;
};

WEX_DECLARE_HANDLE(WexViewXmLabel, WexViewWexHandle);

// The buttons read the widget's edit access once: without it they stay
// insensitive whatever the query-sensitive callback says.
class WexViewXmPushButton : public WexViewXmLabel
{
public:
  WEX_TYPE_NAMES(WexViewXmPushButton, WexViewXmLabel)
  void Update() override;
  void UpdateSensitivity() override;
};

WEX_DECLARE_HANDLE(WexViewXmPushButton, WexViewXmLabelWexHandle);

// A toggle button: as a push button, and its state from the toggle-update
// callback.
class WexViewXmToggleButton : public WexViewXmLabel
{
public:
  WEX_TYPE_NAMES(WexViewXmToggleButton, WexViewXmLabel)
  void SetToggleUpdateCB(const WexCBDescr& aCallback);
  bool TakeUpdateCB(WexUpdateCB aKind, const WexCBDescr& aCallback) override;
  void Update() override;
  void UpdateSensitivity() override;

private:
  WexCBDescr TheToggleCB;
};

WEX_DECLARE_HANDLE(WexViewXmToggleButton, WexViewXmLabelWexHandle);

#endif
