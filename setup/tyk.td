// The application's windows.

// The main window with its menu. The window manager's close closes it
// through the exit controller, and the program ends with its last window;
// the menu's Exit ends the program with all its windows (an edited text
// asks first). Everybody may open and use it when access control is on.
% TopLevel: MainTool {
  title = "Zemtra";
  iconName = "Zemtra";
  iconPixmap = "wex_icon";
  width = 480;
  height = 320;
  minWidth = 400;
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
        % XmPushButton: exitButton { labelString = "Exit"; mnemonic = "x"; ButtonCB = WexExitProgram; }
      }
      % XmCascadeButton: timeButton { labelString = "Time"; mnemonic = "T"; subMenuId = TimeMenu; }
      % XmPulldownMenu: TimeMenu {
        % XmPushButton: weeksButton { labelString = "Weeks"; mnemonic = "W";
          ButtonCB = WexOpenToolOnWrp("TykWrpLibWeek", "TykWeekListTool"); }
        % XmPushButton: setupButton { labelString = "Setup"; mnemonic = "S";
          ButtonCB = WexOpenToolOnWrp("TykWrpSetup", "TykSetupTool"); }
      }
      % XmCascadeButton: personsButton { labelString = "Persons"; mnemonic = "P"; subMenuId = PersonsMenu; }
      % XmPulldownMenu: PersonsMenu {
        % XmPushButton: me { labelString = "My data"; mnemonic = "M"; ButtonCB = WexOpenToolOnWrp("TykWrpPerson", "TykPersonTool"); }
        % XmPushButton: persons { labelString = "All persons"; mnemonic = "A";
          ButtonCB = WexOpenToolOnWrp("TykWrpLibPerson", "TykPersonListTool"); }
      }
      % XmCascadeButton: projectsButton { labelString = "Projects"; mnemonic = "j"; subMenuId = ProjectsMenu; }
      % XmPulldownMenu: ProjectsMenu {
        % XmPushButton: projects { labelString = "All projects"; mnemonic = "A";
          ButtonCB = WexOpenToolOnWrp("TykWrpLibProject", "TykProjectListTool"); }
      }
      % XmCascadeButton: reportsButton { labelString = "Reports"; mnemonic = "R"; subMenuId = ReportsMenu; }
      % XmPulldownMenu: ReportsMenu {
        % XmPushButton: persons { labelString = "Person reports"; mnemonic = "P";
          ButtonCB = WexOpenToolOnWrp("TykWrpRptPerson", "TykPersonReportsTool"); }
        % XmPushButton: projects { labelString = "Project reports"; mnemonic = "r";
          ButtonCB = WexOpenToolOnWrp("TykWrpRptProject", "TykProjectReportsTool"); }
        % XmPushButton: decenal { labelString = "Ten-day form"; mnemonic = "T";
          ButtonCB = WexOpenToolOnWrp("TykWrpRptDecenal", "TykDecenalTool"); }
      }
      % XmCascadeButton: transferButton { labelString = "Transfer"; mnemonic = "n"; subMenuId = TransferMenu; }
      % XmPulldownMenu: TransferMenu {
        % XmPushButton: export { labelString = "Export"; mnemonic = "E"; ButtonCB = WexOpenToolOnWrp("TykWrpExport", "TykExportTool"); }
        % XmPushButton: import { labelString = "Import"; mnemonic = "I"; ButtonCB = WexOpenToolOnWrp("TykWrpImport", "TykImportTool"); }
      }
    }
  }
}
