// The framework's own tools: the logger, the text-file viewer, the printer
// settings and the development and administration tools.

// Members of this group may switch access control and edit the user
// groups; once access control is on only they see the settings, the
// user-group and the development tools. An installation adds its
// administrators' logins here (or in the user-group tool) before it
// switches access control on.
% Group: WexAdministrators {
  Comment = "Administrators of this installation";
}

// The log of the run: the text follows every new line and scrolls back to
// the first; the switches turn the trace categories of the whole program on
// and off. It opens by itself at the first line of a run, so it keeps to
// the lower right, clear of the window that the user works in. Closed, it
// comes back with the next line or a Log button.
% TopLevel: WexLoggerTool {
  title = "Zemtra log";
  iconName = "Log";
  x = 630;
  y = 590;
  width = 640;
  height = 420;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = *;
  egac = *;
  % XmForm: form {
    % XmRowColumn: switches {
      orientation = XmHORIZONTAL;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      topAttachment = XmATTACH_FORM;
      % XmToggleButton: changeUpdate { labelString = "Change/update";
        ToggleChangedCB = WexSetLogChangeUpdate; ToggleUpdateCB = WexLogChangeUpdate; }
      % XmToggleButton: garbColl { labelString = "Deletion";
        ToggleChangedCB = WexSetLogGarbColl; ToggleUpdateCB = WexLogGarbColl; }
      % XmToggleButton: toolHnd { labelString = "Tools";
        ToggleChangedCB = WexSetLogToolHnd; ToggleUpdateCB = WexLogToolHnd; }
      % XmToggleButton: transactions { labelString = "Transactions";
        ToggleChangedCB = WexSetLogTransactions; ToggleUpdateCB = WexLogTransactions; }
      % XmToggleButton: actions { labelString = "Actions";
        ToggleChangedCB = WexSetLogActions; ToggleUpdateCB = WexLogActions; }
      % XmToggleButton: application { labelString = "Application";
        ToggleChangedCB = WexSetLogApplication; ToggleUpdateCB = WexLogApplication; }
    }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      bottomAttachment = XmATTACH_FORM;
      % XmLabel: fileLabel { labelString = "Log file:"; }
      % XmTextField: file { columns = 30; LosingFocusCB = WexOpenLogFile; }
      % XmPushButton: clear { labelString = "Clear"; ButtonCB = WexClearLogger; }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
    }
    % XmScrolledWindow: textScroller {
      scrollingPolicy = XmAPPLICATION_DEFINED;
      scrollBarDisplayPolicy = XmSTATIC;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      topAttachment = XmATTACH_WIDGET;
      topWidget = switches;
      bottomAttachment = XmATTACH_WIDGET;
      bottomWidget = buttons;
      % XmText: text {
        editMode = XmMULTI_LINE_EDIT;
        editable = false;
        TextUpdateCB = WexGetLoggerText;
        UpdateAspect = WexIdAspectLogger;
      }
    }
  }
}

% ToolMatch: WexLoggerMatch {
  ToolName = WexLoggerTool;
  ModelType = WexLogger;
  WrpType = WexWrpLogger;
  MenuEntry = "Log";
}

// One text file or report, scrolled over its whole length: edited, saved,
// reverted and printed. The buttons that change the file are insensitive
// where the file may not be written; Revert drops the edits, back to the
// file or the report as made; Printer... sets where Print prints.
// It is wide enough for a week report's lines (107 characters).
% TopLevel: WexTextFileTool {
  title = "Zemtra text";
  iconName = "Text";
  width = 700;
  height = 480;
  minWidth = 400;
  minHeight = 200;
  Controller = WexCntrExit;
  Controller = WexCntrToolLauncher;
  WMCloseCB = WexExitTool;
  gac = *;
  egac = *;
  % XmForm: form {
    % XmLabel: name {
      LabelUpdateCB = WexFileName;
      UpdateAspect = WexIdAspectTextFile;
      alignment = XmALIGNMENT_BEGINNING;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      topAttachment = XmATTACH_FORM;
    }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      bottomAttachment = XmATTACH_FORM;
      % XmPushButton: save { labelString = "Save"; ButtonCB = WexSaveFileText;
        QuerySensitiveCB = WexFileWriteAccess; }
      % XmPushButton: revert { labelString = "Revert"; ButtonCB = WexRevertFileText; }
      % XmPushButton: print { labelString = "Print"; ButtonCB = WexPrintTextFile;
        QuerySensitiveCB = WexValidPrinter; }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
      % XmPushButton: printer { labelString = "Printer...";
        ButtonCB = WexOpenToolOnWrp("WexWrpPrinter", "WexPrinterTool"); }
    }
    % XmScrolledWindow: textScroller {
      scrollingPolicy = XmAPPLICATION_DEFINED;
      scrollBarDisplayPolicy = XmSTATIC;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      topAttachment = XmATTACH_WIDGET;
      topWidget = name;
      bottomAttachment = XmATTACH_WIDGET;
      bottomWidget = buttons;
      % XmText: text {
        editMode = XmMULTI_LINE_EDIT;
        fontList = "WexFixed";
        TextUpdateCB = WexGetFileText;
        LosingFocusCB = WexSetFileText;
        UpdateAspect = WexIdAspectTextFile;
        Controller = WexCntrXmText;
      }
    }
  }
}

% ToolMatch: WexTextFileMatch {
  ToolName = WexTextFileTool;
  ModelType = WexTMdlTextFile;
  WrpType = WexWrpTextFile;
  MenuEntry = "Text";
}

// Where printed texts go: a PostScript file or a print command.
% TopLevel: WexPrinterTool {
  title = "Zemtra printer";
  iconName = "Printer";
  width = 420;
  height = 240;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = *;
  egac = *;
  % XmRowColumn: rows {
    % XmRowColumn: target {
      orientation = XmHORIZONTAL;
      % XmToggleButton: toFile { labelString = "Print to file";
        ToggleChangedCB = WexPrtSetPrintToFile; ToggleUpdateCB = WexPrtPrintToFile;
        UpdateAspect = WexIdAspectPrtPrintToFile; }
      % XmLabel: toPrinter { labelString = "(else the print command)"; }
    }
    % XmRowColumn: commandRow {
      orientation = XmHORIZONTAL;
      % XmLabel: commandLabel { labelString = "Print command:"; }
      % XmTextField: command { columns = 30; LosingFocusCB = WexPrtSetCommand;
        TextUpdateCB = WexPrtCommand; UpdateAspect = WexIdAspectPrtCmd; }
    }
    % XmRowColumn: fileRow {
      orientation = XmHORIZONTAL;
      % XmLabel: fileLabel { labelString = "Output file:"; }
      % XmTextField: file { columns = 30; LosingFocusCB = WexPrtSetFile;
        TextUpdateCB = WexPrtFile; UpdateAspect = WexIdAspectPrtFile; }
    }
    % XmRowColumn: orientation {
      orientation = XmHORIZONTAL;
      % XmToggleButton: portrait { labelString = "Portrait";
        ToggleChangedCB = WexPrtSetPortrait; ToggleUpdateCB = WexPrtPortrait;
        UpdateAspect = WexIdAspectPrtDocOrient; }
      % XmToggleButton: landscape { labelString = "Landscape";
        ToggleChangedCB = WexPrtSetLandscape; ToggleUpdateCB = WexPrtLandscape;
        UpdateAspect = WexIdAspectPrtDocOrient; }
    }
    % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
  }
}

% ToolMatch: WexPrinterMatch {
  ToolName = WexPrinterTool;
  ModelType = WexMdlPrinter;
  WrpType = WexWrpPrinter;
  MenuEntry = "Printer";
}

// The switch of group access control; only administrators see it once it
// is on.
% TopLevel: WexSettingsTool {
  title = "Zemtra settings";
  iconName = "Settings";
  width = 320;
  height = 120;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = WexAdministrators;
  egac = WexAdministrators;
  % XmRowColumn: rows {
    % XmToggleButton: gac { labelString = "Group access control";
      ToggleChangedCB = WexActivateGAC; ToggleUpdateCB = WexIsGACActive;
      UpdateAspect = WexIdAspSettingsGAC; }
    % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
  }
}

% ToolMatch: WexSettingsMatch {
  ToolName = WexSettingsTool;
  ModelType = WexSettings;
  WrpType = WexWrpSettings;
  MenuEntry = "Settings";
}

// The user groups of access control: the groups, the members and the
// comment of the selected one.
% TopLevel: WexUserGroupTool {
  title = "Zemtra user groups";
  iconName = "Groups";
  width = 520;
  height = 360;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = WexAdministrators;
  egac = WexAdministrators;
  % XmRowColumn: rows {
    % XmRowColumn: lists {
      orientation = XmHORIZONTAL;
      % XmList: groups { width = 170; height = 200; ListUpdateCB = WexLibItemList;
        ListSglClickCB = WexSetLibSelection; UpdateAspect = WexIdAspectLibList; }
      % XmList: members { width = 170; height = 200; ListUpdateCB = WexGroupUserList;
        ListSglClickCB = WexGroupSetUser; UpdateAspect = WexIdAspectGroupList; }
    }
    % XmRowColumn: memberRow {
      orientation = XmHORIZONTAL;
      % XmLabel: loginLabel { labelString = "Login:"; }
      % XmTextField: login { columns = 16; LosingFocusCB = WexGroupAddUser; }
      % XmPushButton: remove { labelString = "Remove member"; ButtonCB = WexGroupRemoveUser; }
    }
    % XmRowColumn: commentRow {
      orientation = XmHORIZONTAL;
      % XmLabel: commentLabel { labelString = "Comment:"; }
      % XmTextField: comment { columns = 40; LosingFocusCB = WexGroupSetComments;
        TextUpdateCB = WexGroupComments; UpdateAspect = WexIdAspectGroupComment; }
    }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      % XmToggleButton: gac { labelString = "Group access control";
        ToggleChangedCB = WexActivateGAC; ToggleUpdateCB = WexIsGACActive;
        UpdateAspect = WexIdAspSettingsGAC; }
      % XmPushButton: delete { labelString = "Delete group"; ButtonCB = WexDeleteCurrentLibItem; }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
    }
  }
}

// Counters of the running program, refreshed every ten seconds.
% TopLevel: WexSystemMonitorTool {
  title = "Zemtra system monitor";
  iconName = "Monitor";
  width = 320;
  height = 200;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = WexAdministrators;
  egac = WexAdministrators;
  % XmRowColumn: rows {
    orientation = XmHORIZONTAL;
    numColumns = 5;
    packing = XmPACK_COLUMN;
    % XmLabel: regLabel { labelString = "Registered handles:"; }
    % XmLabel: reg { LabelUpdateCB = WexMonitorNoRegOrkHandles; }
    % XmLabel: actLabel { labelString = "Active handles:"; }
    % XmLabel: act { LabelUpdateCB = WexMonitorNoActOrkHandles; }
    % XmLabel: delLabel { labelString = "Waiting for deletion:"; }
    % XmLabel: del { LabelUpdateCB = WexMonitorNoObjectsForDeletion; }
    % XmLabel: toolsLabel { labelString = "Open tools:"; }
    % XmLabel: tools { LabelUpdateCB = WexMonitorNoActiveTools; }
    % XmPushButton: update { labelString = "Update"; ButtonCB = WexMonitorUpdate; }
    % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
  }
}

// What descriptions may name: the classes, ids and icons of this program.
% TopLevel: WexObjectProviderTool {
  title = "Zemtra object browser";
  iconName = "Objects";
  width = 760;
  height = 360;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = WexAdministrators;
  egac = WexAdministrators;
  % XmRowColumn: rows {
    % XmRowColumn: lists {
      orientation = XmHORIZONTAL;
      % XmList: wexObjects { width = 170; height = 200; ListUpdateCB = WexAvailableWexObjects; }
      % XmList: orkObjects { width = 170; height = 200; ListUpdateCB = WexAvailableOrkObjects; }
      % XmList: ids { width = 170; height = 200; ListUpdateCB = WexAvailableWexIds; }
      % XmList: icons { width = 170; height = 200; ListUpdateCB = WexAvailableIcons;
        ListSglClickCB = WexSetIconSelection; }
    }
    % XmRowColumn: iconRow {
      orientation = XmHORIZONTAL;
      % XmLabel: iconName { LabelUpdateCB = WexIconSelected; UpdateAspect = WexIdAspectIconChanged; }
      % XmLabel: icon { PixmapUpdateCB = WexIconSelected; UpdateAspect = WexIdAspectIconChanged; }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
    }
  }
}

// Compiles one description source at once; the outcome is in the log.
% TopLevel: WexCompilerTool {
  title = "Zemtra description compiler";
  iconName = "Compiler";
  width = 480;
  height = 120;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = WexAdministrators;
  egac = WexAdministrators;
  % XmRowColumn: rows {
    % XmRowColumn: fileRow {
      orientation = XmHORIZONTAL;
      % XmLabel: fileLabel { labelString = "Source file:"; }
      % XmTextField: file { columns = 40; LosingFocusCB = WexSetSourceFile; TextUpdateCB = WexSourceFile; }
    }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      % XmPushButton: compile { labelString = "Compile"; ButtonCB = WexCompileFile;
        QuerySensitiveCB = WexSourceFileExists; }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
    }
  }
}

// The make list of description sources.
% TopLevel: WexSourceFilesTool {
  title = "Zemtra source files";
  iconName = "Sources";
  width = 520;
  height = 360;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = WexAdministrators;
  egac = WexAdministrators;
  % XmRowColumn: rows {
    % XmList: files { width = 170; height = 200; ListUpdateCB = WexLibItemList;
      ListSglClickCB = WexSetLibSelection; ListDblClickCB = WexEditSourceFile;
      UpdateAspect = WexIdAspectLibList; }
    % XmRowColumn: addRow {
      orientation = XmHORIZONTAL;
      % XmLabel: addLabel { labelString = "Add file:"; }
      % XmTextField: add { columns = 36; LosingFocusCB = WexAddSourceFile; }
    }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      % XmPushButton: make { labelString = "Make"; ButtonCB = WexMakeAll; }
      % XmPushButton: makeCurrent { labelString = "Make selected"; ButtonCB = WexMakeCurrent; }
      % XmPushButton: compileAll { labelString = "Compile all"; ButtonCB = WexCompileAll; }
      % XmPushButton: edit { labelString = "Edit"; ButtonCB = WexEditSourceFile; }
      % XmPushButton: update { labelString = "Update"; ButtonCB = WexUpdateTool; }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
    }
  }
}

// The stored tool descriptions.
% TopLevel: WexToolDescrTool {
  title = "Zemtra tool descriptions";
  iconName = "Tools";
  width = 360;
  height = 360;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = WexAdministrators;
  egac = WexAdministrators;
  % XmRowColumn: rows {
    % XmList: tools { width = 170; height = 200; ListUpdateCB = WexLibItemList;
      ListSglClickCB = WexSetLibSelection; UpdateAspect = WexIdAspectLibList; }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      % XmPushButton: delete { labelString = "Delete"; ButtonCB = WexDeleteCurrentLibItem; }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
    }
  }
}

// The development tool (-dev): opens every tool above.
% TopLevel: WexDevelopmentWindow {
  title = "Zemtra development";
  iconName = "Development";
  width = 260;
  height = 320;
  Controller = WexCntrExit;
  Controller = WexCntrToolLauncher;
  WMCloseCB = WexExitTool;
  gac = WexAdministrators;
  egac = WexAdministrators;
  % XmRowColumn: rows {
    % XmPushButton: log { labelString = "Log"; ButtonCB = WexOpenLoggerTool; }
    % XmPushButton: compiler { labelString = "Description compiler";
      ButtonCB = WexOpenToolOnWrp("WexWrpCompiler", "WexCompilerTool"); }
    % XmPushButton: sources { labelString = "Source files";
      ButtonCB = WexOpenToolOnWrp("WexWrpLibSourceFiles", "WexSourceFilesTool"); }
    % XmPushButton: tools { labelString = "Tool descriptions";
      ButtonCB = WexOpenToolOnWrp("WexWrpLibToolDescr", "WexToolDescrTool"); }
    % XmPushButton: objects { labelString = "Object browser";
      ButtonCB = WexOpenToolOnWrp("WexWrpObjectProvider", "WexObjectProviderTool"); }
    % XmPushButton: monitor { labelString = "System monitor";
      ButtonCB = WexOpenToolOnWrp("WexWrpSystemMonitor", "WexSystemMonitorTool"); }
    % XmPushButton: groups { labelString = "User groups";
      ButtonCB = WexOpenToolOnWrp("WexWrpLibGroup", "WexUserGroupTool"); }
    % XmPushButton: settings { labelString = "Settings";
      ButtonCB = WexOpenToolOnWrp("WexWrpSettings", "WexSettingsTool"); }
    % XmPushButton: printer { labelString = "Printer";
      ButtonCB = WexOpenToolOnWrp("WexWrpPrinter", "WexPrinterTool"); }
    % XmPushButton: exit { labelString = "Exit"; ButtonCB = WexExitProgram; }
  }
}

% Startup: WexDevelopmentTool {
  Startup = WexOpenTool("WexDevelopmentWindow");
}
