// One use of a generic dialog: which dialog window to open and what to put in
// it. It builds no widget of its own; opened as a popup it opens the window
// named by its type and hands its settings to that window's dialog
// controller. Each text is a literal or the name of a callback that delivers
// it; one flag per text tells which.
#ifndef WEXDESCRDIALOG_H
#define WEXDESCRDIALOG_H

#include "WexDescr.h"

class WexDescrDialog : public WexDescr
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;
  bool ReadSource(QamLexStream& aStream) override;
  // The controller is searched among the popup's top widget's controllers;
  // without one the window stays open unconfigured.
  void CreatePopup(WexHandle& aParent, WexHandle& aOut) override;
  // The tool manager binds the new wrapper to the popup; nothing to keep.
  void SetWrapper(WexHandle&) override {}

private:
  OrkDString TheType;
  OrkDString TheTitle;
  OrkDString TheOkLabel;
  OrkDString TheCancelLabel;
  OrkDString TheLabel1;
  OrkDString TheLabel2;
  OrkDString TheDefault1;
  OrkDString TheDefault2;
  OrkDString TheValidate1;
  OrkDString TheValidate2;
  OrkDString TheNotifyCB;
  OrkDString TheCancelCB;
  OrkDStringOrkPersArray TheNotifyArgs;
  OrkDStringOrkPersArray TheDefault1Args;
  OrkDStringOrkPersArray TheDefault2Args;
  OrkDStringOrkPersArray TheValidate1Args;
  OrkDStringOrkPersArray TheValidate2Args;
  bool TheTitleIsCB = false;
  bool TheOkLabelIsCB = false;
  bool TheCancelLabelIsCB = false;
  bool TheLabel1IsCB = false;
  bool TheLabel2IsCB = false;
  bool TheDefault1IsCB = false;
  bool TheDefault2IsCB = false;
};

ORK_DECLARE_HANDLE(WexDescrDialog, WexDescrOrkHandle);

#endif
