// The framework's own windows.

// The status dialogs the tool manager opens by severity. Their wrapper
// gives them the status's text through "WexMessage"; OK takes the dialog
// down. They block the other windows until answered, and everybody may
// see and answer them when access control is on.
% XmMessageBox: WexDlgInfo {
  dialogTitle = "Information";
  okLabelString = "OK";
  symbolPixmap = "xm_information";
  dialogStyle = XmDIALOG_FULL_APPLICATION_MODAL;
  MessageUpdateCB = WexMessage;
  OkCB = WexPopdownDialog;
  Controller = WexCntrExit;
  gac = *;
  egac = *;
}

% XmMessageBox: WexDlgWarning {
  dialogTitle = "Warning";
  okLabelString = "OK";
  symbolPixmap = "xm_warning";
  dialogStyle = XmDIALOG_FULL_APPLICATION_MODAL;
  MessageUpdateCB = WexMessage;
  OkCB = WexPopdownDialog;
  Controller = WexCntrExit;
  gac = *;
  egac = *;
}

% XmMessageBox: WexDlgError {
  dialogTitle = "Error";
  okLabelString = "OK";
  symbolPixmap = "xm_error";
  dialogStyle = XmDIALOG_FULL_APPLICATION_MODAL;
  MessageUpdateCB = WexMessage;
  OkCB = WexPopdownDialog;
  Controller = WexCntrExit;
  gac = *;
  egac = *;
}

// After a panic the program cannot go on safely: the only answer ends it.
% XmMessageBox: WexDlgPanic {
  dialogTitle = "Panic";
  okLabelString = "Exit program";
  symbolPixmap = "bomb";
  dialogStyle = XmDIALOG_FULL_APPLICATION_MODAL;
  MessageUpdateCB = WexMessage;
  OkCB = WexExitProgram;
  Controller = WexCntrExit;
  gac = *;
  egac = *;
}
