// The application's windows.

// The main window with its menu. The window manager's close and the menu's
// Exit end the program through the exit controller; everybody may open and
// use it when access control is on.
% TopLevel: MainTool {
  title = "Zemtra";
  iconName = "Zemtra";
  iconPixmap = "wex_icon";
  width = 480;
  height = 320;
  minWidth = 320;
  minHeight = 200;
  Controller = WexCntrExit;
  Controller = WexCntrToolLauncher;
  WMCloseCB = WexExitTool;
  gac = *;
  egac = *;
  % XmForm: form {
    % XmRowColumn: menuBar {
      rowColumnType = XmMENU_BAR;
      orientation = XmHORIZONTAL;
      topAttachment = XmATTACH_FORM;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      % XmCascadeButton: fileButton { labelString = "File"; mnemonic = "F"; subMenuId = FileMenu; }
      % XmPulldownMenu: FileMenu {
        % XmPushButton: exitButton { labelString = "Exit"; mnemonic = "x"; ButtonCB = WexExitTool; }
      }
      % XmCascadeButton: timeButton { labelString = "Time"; mnemonic = "T"; subMenuId = TimeMenu; }
      % XmPulldownMenu: TimeMenu {
        % XmPushButton: weeksButton { labelString = "Weeks"; mnemonic = "W";
          ButtonCB = WexOpenToolOnWrp("TykWrpLibWeek", "TykWeekListTool"); }
        % XmPushButton: setupButton { labelString = "Setup"; mnemonic = "S";
          ButtonCB = WexOpenToolOnWrp("TykWrpSetup", "TykSetupTool"); }
      }
    }
  }
}
