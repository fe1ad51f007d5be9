// The report and transfer windows: the ten-day form, the reports of all
// persons and all projects over a period, the export and the import.

// The current user's hours of a decenal (days 1-10, 11-20 or 21 to the
// month's end) as text, as a PostScript file in the report directory, on
// the printer (set with Printer...) or in the previewer.
% TopLevel: TykDecenalTool {
  title = "Zemtra ten-day form";
  iconName = "Ten days";
  width = 460;
  height = 170;
  Controller = WexCntrExit;
  Controller = WexCntrToolLauncher;
  WMCloseCB = WexExitTool;
  gac = *;
  egac = *;
  % XmRowColumn: rows {
    % XmRowColumn: fields {
      numColumns = 2;
      packing = XmPACK_COLUMN;
      % XmLabel: yearLabel { labelString = "Year (two digits):"; alignment = XmALIGNMENT_END; }
      % XmLabel: monthLabel { labelString = "Month:"; alignment = XmALIGNMENT_END; }
      % XmLabel: decenalLabel { labelString = "Decenal (1-3):"; alignment = XmALIGNMENT_END; }
      % XmTextField: year { columns = 5; TextUpdateCB = TykCurrentYear; LosingFocusCB = TykSetYear; }
      % XmTextField: month { columns = 5; TextUpdateCB = TykCurrentMonth; LosingFocusCB = TykSetMonth; }
      % XmTextField: decenal { columns = 5; TextUpdateCB = TykCurrentDecenal; LosingFocusCB = TykSetDecenal; }
    }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      % XmPushButton: show { labelString = "Show"; ButtonCB = TykGenerateReport; }
      % XmPushButton: save { labelString = "Save"; ButtonCB = TykSaveReport; }
      % XmPushButton: print { labelString = "Print"; ButtonCB = TykPrintReport; }
      % XmPushButton: preview { labelString = "Preview"; ButtonCB = TykViewReport("gv -"); }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
      % XmPushButton: printer { labelString = "Printer...";
        ButtonCB = WexOpenToolOnWrp("WexWrpPrinter", "WexPrinterTool"); }
    }
  }
}

// The person reports of every person with hours in the period.
% TopLevel: TykPersonReportsTool {
  title = "Zemtra person reports";
  iconName = "Person reports";
  width = 380;
  height = 90;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = *;
  egac = *;
  % XmRowColumn: rows {
    % XmRowColumn: period {
      orientation = XmHORIZONTAL;
      % XmLabel: fromLabel { labelString = "From (YYMMDD):"; }
      % XmTextField: from { columns = 7; TextUpdateCB = TykReportDateFrom; LosingFocusCB = TykReportSetDateFrom; }
      % XmLabel: toLabel { labelString = "to:"; }
      % XmTextField: to { columns = 7; TextUpdateCB = TykReportDateTo; LosingFocusCB = TykReportSetDateTo; }
    }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      % XmPushButton: report { labelString = "Person reports"; ButtonCB = TykGeneratePersonReport; }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
    }
  }
}

// The project reports of every project with hours in the period.
% TopLevel: TykProjectReportsTool {
  title = "Zemtra project reports";
  iconName = "Project reports";
  width = 380;
  height = 90;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = *;
  egac = *;
  % XmRowColumn: rows {
    % XmRowColumn: period {
      orientation = XmHORIZONTAL;
      % XmLabel: fromLabel { labelString = "From (YYMMDD):"; }
      % XmTextField: from { columns = 7; TextUpdateCB = TykReportDateFrom; LosingFocusCB = TykReportSetDateFrom; }
      % XmLabel: toLabel { labelString = "to:"; }
      % XmTextField: to { columns = 7; TextUpdateCB = TykReportDateTo; LosingFocusCB = TykReportSetDateTo; }
    }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      % XmPushButton: report { labelString = "Project reports"; ButtonCB = TykGenerateProjectReport; }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
    }
  }
}

// What goes into the export file: everything, or persons, projects and the
// registered time of a period (the own or everybody's).
% TopLevel: TykExportTool {
  title = "Zemtra export";
  iconName = "Export";
  width = 420;
  height = 330;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = WexAdministrators;
  egac = WexAdministrators;
  % XmRowColumn: rows {
    % XmRowColumn: fileRow {
      orientation = XmHORIZONTAL;
      % XmLabel: fileLabel { labelString = "Export file:"; }
      % XmTextField: file { columns = 30; TextUpdateCB = TykExportFile; LosingFocusCB = TykExportSetFile;
        UpdateAspect = TykIdAspectExportFile; }
    }
    % XmToggleButton: entire { labelString = "Entire database"; ToggleChangedCB = TykExportSetEntire;
      ToggleUpdateCB = TykExportEntire; UpdateAspect = TykIdAspectExportEntire; }
    % XmToggleButton: users { labelString = "User information"; ToggleChangedCB = TykExportSetUsers;
      ToggleUpdateCB = TykExportUsers; QuerySensitiveCB = TykNotEntire;
      UpdateAspect = TykIdAspectExportUsers; UpdateAspect = TykIdAspectExportEntire; }
    % XmToggleButton: projects { labelString = "Project information"; ToggleChangedCB = TykExportSetProjects;
      ToggleUpdateCB = TykExportProjects; QuerySensitiveCB = TykNotEntire;
      UpdateAspect = TykIdAspectExportProjects; UpdateAspect = TykIdAspectExportEntire; }
    % XmToggleButton: time { labelString = "Registered time of the period"; ToggleChangedCB = TykExportSetZemtra;
      ToggleUpdateCB = TykExportZemtra; QuerySensitiveCB = TykNotEntire;
      UpdateAspect = TykIdAspectExportZemtra; UpdateAspect = TykIdAspectExportEntire; }
    % XmToggleButton: allUsers { labelString = "... of all users"; ToggleChangedCB = TykExportSetAllUsers;
      ToggleUpdateCB = TykExportAllUsers; QuerySensitiveCB = TykMayExportAllUsers;
      UpdateAspect = TykIdAspectExportAllUsers; UpdateAspect = TykIdAspectExportZemtra;
      UpdateAspect = TykIdAspectExportEntire; }
    % XmRowColumn: period {
      orientation = XmHORIZONTAL;
      % XmLabel: fromLabel { labelString = "Period from (YYMMDD):"; }
      % XmTextField: from { columns = 7; TextUpdateCB = TykReportDateFrom; LosingFocusCB = TykReportSetDateFrom; }
      % XmLabel: toLabel { labelString = "to:"; }
      % XmTextField: to { columns = 7; TextUpdateCB = TykReportDateTo; LosingFocusCB = TykReportSetDateTo; }
    }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      % XmPushButton: export { labelString = "Export"; ButtonCB = TykExportData; QuerySensitiveCB = TykReadyToExport;
        UpdateAspect = TykIdAspectExportUsers; UpdateAspect = TykIdAspectExportProjects;
        UpdateAspect = TykIdAspectExportZemtra; UpdateAspect = TykIdAspectExportEntire; }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
    }
  }
}

// An export or dump file, chosen in the file box, read into the time
// database; what it did is in the log.
% TopLevel: TykImportTool {
  title = "Zemtra import";
  iconName = "Import";
  width = 360;
  height = 90;
  Controller = WexCntrExit;
  Controller = WexCntrToolLauncher;
  WMCloseCB = WexExitTool;
  gac = WexAdministrators;
  egac = WexAdministrators;
  % XmRowColumn: rows {
    % XmLabel: note { labelString = "Reads an export or dump file into the time database."; }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      % XmPushButton: choose { labelString = "Import file..."; Controller = WexCntrPopup;
        ButtonCB = WexPopupDialog("TykImportDialog"); }
      % XmPushButton: log { labelString = "Log"; ButtonCB = WexOpenLoggerTool; }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
    }
  }
}

% XmFileSelectionBox: TykImportDialog {
  dialogTitle = "Zemtra import file";
  width = 440;
  height = 420;
  okLabelString = "Import";
  cancelLabelString = "Cancel";
  pattern = "*.zme";
  OkCB = TykImportData;
  CancelCB = WexPopdownDialog;
  Controller = WexCntrExit;
  gac = WexAdministrators;
  egac = WexAdministrators;
}
