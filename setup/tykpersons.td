// The windows of persons and projects: the person and project lists, the
// person and project editors with the resources of a project, and the
// password dialog. Once access control is on, only administrators see the
// lists and edit projects; everybody keeps the own person editor.

// All persons; "New..." adds one, a double click opens the editor of the
// selected one.
% TopLevel: TykPersonListTool {
  title = "Zemtra persons";
  iconName = "Persons";
  width = 460;
  height = 360;
  minWidth = 280;
  minHeight = 240;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = WexAdministrators;
  egac = WexAdministrators;
  % XmForm: form {
    % XmRowColumn: addRow {
      orientation = XmHORIZONTAL;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      topAttachment = XmATTACH_FORM;
      % XmPushButton: add { labelString = "New..."; Controller = WexCntrPopup;
        ButtonCB = WexPopupDialog("TykNewPersonDialog"); }
    }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      bottomAttachment = XmATTACH_FORM;
      % XmPushButton: open { labelString = "Open"; ButtonCB = WexOpenDefaultToolOnCurrentLibItem;
        QuerySensitiveCB = WexHasLibSelection; UpdateAspect = WexIdAspectLibList; }
      % XmPushButton: phones { labelString = "Phone list"; ButtonCB = TykCreatePhoneList; }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
    }
    % XmLabel: selected {
      LabelUpdateCB = TykSurname;
      UpdateAspect = TykIdAspectSurname;
      alignment = XmALIGNMENT_BEGINNING;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      bottomAttachment = XmATTACH_WIDGET;
      bottomWidget = buttons;
    }
    % XmList: persons {
      ListUpdateCB = WexLibItemList;
      ListSglClickCB = WexSetLibSelection;
      ListDblClickCB = WexOpenDefaultToolOnCurrentLibItem;
      UpdateAspect = WexIdAspectLibList;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      topAttachment = XmATTACH_WIDGET;
      topWidget = addRow;
      bottomAttachment = XmATTACH_WIDGET;
      bottomWidget = selected;
    }
  }
}

// One person: the fields, web access, the password and the person's
// report over a period.
% TopLevel: TykPersonTool {
  title = "Zemtra person";
  iconName = "Person";
  width = 470;
  height = 400;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = *;
  egac = *;
  % XmRowColumn: rows {
    % XmRowColumn: fields {
      numColumns = 2;
      packing = XmPACK_COLUMN;
      % XmLabel: firstLabel { labelString = "First name:"; alignment = XmALIGNMENT_END; }
      % XmLabel: surLabel { labelString = "Surname:"; alignment = XmALIGNMENT_END; }
      % XmLabel: numberLabel { labelString = "Employee number:"; alignment = XmALIGNMENT_END; }
      % XmLabel: mailLabel { labelString = "E-mail:"; alignment = XmALIGNMENT_END; }
      % XmLabel: dirLabel { labelString = "Report directory:"; alignment = XmALIGNMENT_END; }
      % XmLabel: workLabel { labelString = "Phone, office:"; alignment = XmALIGNMENT_END; }
      % XmLabel: privLabel { labelString = "Phone, private:"; alignment = XmALIGNMENT_END; }
      % XmTextField: first { columns = 28; TextUpdateCB = TykFirstName; LosingFocusCB = TykSetFirstName;
        UpdateAspect = TykIdAspectFirstName; }
      % XmTextField: sur { columns = 28; TextUpdateCB = TykSurname; LosingFocusCB = TykSetSurname;
        UpdateAspect = TykIdAspectSurname; }
      % XmTextField: number { columns = 28; TextUpdateCB = TykEmployeeNumber; LosingFocusCB = TykSetEmployeeNumber;
        UpdateAspect = TykIdAspectEmployeeNumber; }
      % XmTextField: mail { columns = 28; TextUpdateCB = TykEmailAddress; LosingFocusCB = TykSetEmailAddress;
        UpdateAspect = TykIdAspectEmailAddress; }
      % XmTextField: dir { columns = 28; TextUpdateCB = TykRptDirectory; LosingFocusCB = TykSetRptDirectory;
        UpdateAspect = TykIdAspectRptDirectory; }
      % XmTextField: work { columns = 28; TextUpdateCB = TykPhoneWork; LosingFocusCB = TykSetPhoneWork;
        UpdateAspect = TykIdAspectPhoneWork; }
      % XmTextField: priv { columns = 28; TextUpdateCB = TykPhonePriv; LosingFocusCB = TykSetPhonePriv;
        UpdateAspect = TykIdAspectPhonePriv; }
    }
    % XmRowColumn: access {
      orientation = XmHORIZONTAL;
      % XmToggleButton: web { labelString = "Web access"; ToggleChangedCB = TykSetCGIFlag;
        ToggleUpdateCB = TykCGIFlag; UpdateAspect = TykIdAspectCGIFlag; }
      % XmPushButton: passwd { labelString = "Change password..."; Controller = WexCntrPopup;
        ButtonCB = WexPopupDialog("TykPasswdDialog"); }
      % XmLabel: login { LabelUpdateCB = TykPersonLogin; }
    }
    % XmSeparator: line { }
    % XmRowColumn: period {
      orientation = XmHORIZONTAL;
      gac = *;
      egac = *;
      % XmLabel: fromLabel { labelString = "Report from (YYMMDD):"; }
      % XmTextField: from { columns = 7; TextUpdateCB = TykReportDateFrom; LosingFocusCB = TykReportSetDateFrom; }
      % XmLabel: toLabel { labelString = "to:"; }
      % XmTextField: to { columns = 7; TextUpdateCB = TykReportDateTo; LosingFocusCB = TykReportSetDateTo; }
    }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      % XmPushButton: report { labelString = "Person report"; ButtonCB = TykGenPersonReport; }
      % XmPushButton: phones { labelString = "Phone list"; ButtonCB = TykGenPhoneList; }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
    }
  }
}

% ToolMatch: TykPersonMatch {
  ToolName = TykPersonTool;
  ModelType = TykMdlPerson;
  WrpType = TykWrpPerson;
  MenuEntry = "Person";
}

// The new password, typed twice into password fields, which show a star per
// character and let nothing select or copy the text; Return in either
// presses Change. The dialog closes once the change is stored and stays
// open with the error otherwise.
// The hash is made from the password's ISO-8859-1 text; a web login admits
// a hash made from its UTF-8 text as well.
% XmDialogShell: TykPasswdDialog {
  title = "Zemtra password";
  Controller = TykCntrChangeUserPasswd;
  gac = *;
  egac = *;
  % XmRowColumn: rows {
    width = 300;
    height = 165;
    % XmRowColumn: fields {
      numColumns = 2;
      packing = XmPACK_COLUMN;
      % XmLabel: newLabel { labelString = "New password:"; alignment = XmALIGNMENT_END; }
      % XmLabel: confirmLabel { labelString = "Once more:"; alignment = XmALIGNMENT_END; }
      % XmTextField: new { columns = 16; password = true; LosingFocusCB = TykSetPasswd;
        TranslationCB = "~s ~m ~a <Key>Return: activate() $$", TykChangeUserPasswd; }
      % XmTextField: confirm { columns = 16; password = true; LosingFocusCB = TykSetConfirmPasswd;
        TranslationCB = "~s ~m ~a <Key>Return: activate() $$", TykChangeUserPasswd; }
    }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      % XmPushButton: change { labelString = "Change"; ButtonCB = TykChangeUserPasswd; }
      % XmPushButton: cancel { labelString = "Cancel"; Controller = WexCntrExit; ButtonCB = WexPopdownDialog; }
    }
    % XmLabel: charset { labelString = "The hash is made from the ISO-8859-1 text."; }
  }
}

// All projects; "New..." adds one. Deleting is refused while hours are
// booked on the project.
% TopLevel: TykProjectListTool {
  title = "Zemtra projects";
  iconName = "Projects";
  width = 520;
  height = 380;
  minWidth = 360;
  minHeight = 260;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = *;
  egac = WexAdministrators;
  % XmForm: form {
    % XmRowColumn: addRow {
      orientation = XmHORIZONTAL;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      topAttachment = XmATTACH_FORM;
      % XmPushButton: add { labelString = "New..."; Controller = WexCntrPopup;
        ButtonCB = WexPopupDialog("TykNewProjectDialog"); }
    }
    % XmRowColumn: buttons {
      orientation = XmHORIZONTAL;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      bottomAttachment = XmATTACH_FORM;
      % XmPushButton: open { labelString = "Open"; ButtonCB = WexOpenDefaultToolOnCurrentLibItem;
        QuerySensitiveCB = WexHasLibSelection; UpdateAspect = WexIdAspectLibList; gac = *; egac = *; }
      % XmPushButton: delete { labelString = "Delete"; ButtonCB = TykDeleteProject;
        QuerySensitiveCB = WexHasLibSelection; UpdateAspect = WexIdAspectLibList; }
      % XmPushButton: list { labelString = "Project list"; ButtonCB = TykCreateProjectList; gac = *; egac = *; }
      % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; gac = *; egac = *; }
    }
    % XmLabel: selected {
      LabelUpdateCB = TykProjectDescr;
      UpdateAspect = TykIdAspectProjectDescr;
      UpdateAspect = WexIdAspectLibList;
      alignment = XmALIGNMENT_BEGINNING;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      bottomAttachment = XmATTACH_WIDGET;
      bottomWidget = buttons;
    }
    % XmLabel: allLabel {
      labelString = "All projects";
      leftAttachment = XmATTACH_FORM;
      topAttachment = XmATTACH_WIDGET;
      topWidget = addRow;
    }
    % XmLabel: mineLabel {
      labelString = "Open to you";
      leftAttachment = XmATTACH_POSITION;
      leftPosition = 50;
      topAttachment = XmATTACH_WIDGET;
      topWidget = addRow;
    }
    % XmList: projects {
      ListUpdateCB = WexLibItemList;
      ListSglClickCB = WexSetLibSelection;
      ListDblClickCB = WexOpenDefaultToolOnCurrentLibItem;
      UpdateAspect = WexIdAspectLibList;
      UpdateAspect = TykIdAspectProjectList;
      gac = *;
      egac = *;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_POSITION;
      rightPosition = 49;
      topAttachment = XmATTACH_WIDGET;
      topWidget = allLabel;
      bottomAttachment = XmATTACH_WIDGET;
      bottomWidget = selected;
    }
    % XmList: mine {
      ListUpdateCB = TykAvailUserProjects;
      UpdateAspect = WexIdAspectLibList;
      UpdateAspect = TykIdAspectProjectList;
      leftAttachment = XmATTACH_POSITION;
      leftPosition = 50;
      rightAttachment = XmATTACH_FORM;
      topAttachment = XmATTACH_WIDGET;
      topWidget = mineLabel;
      bottomAttachment = XmATTACH_WIDGET;
      bottomWidget = selected;
    }
  }
}

// One project: its fields and flags, its resources (one row per admitted
// person, in a list that scrolls between the fields and the buttons, so that
// the dates, Admit person... and Close stay in view however many there are)
// and its report and diary over a period.
% TopLevel: TykProjectTool {
  title = "Zemtra project";
  iconName = "Project";
  width = 560;
  height = 600;
  minWidth = 460;
  minHeight = 440;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = *;
  egac = WexAdministrators;
  % XmForm: form {
    % XmRowColumn: rows {
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      topAttachment = XmATTACH_FORM;
      % XmLabel: id { LabelUpdateCB = TykProjectId; alignment = XmALIGNMENT_BEGINNING; }
      % XmLabel: created { LabelUpdateCB = TykProjectCreationDate; UpdateAspect = TykIdAspectProjectCreation;
        alignment = XmALIGNMENT_BEGINNING; }
      % XmRowColumn: fields {
        numColumns = 2;
        packing = XmPACK_COLUMN;
        % XmLabel: descrLabel { labelString = "Description:"; alignment = XmALIGNMENT_END; }
        % XmLabel: remarksLabel { labelString = "Remarks:"; alignment = XmALIGNMENT_END; }
        % XmLabel: custLabel { labelString = "Customer number:"; alignment = XmALIGNMENT_END; }
        % XmTextField: descr { columns = 36; TextUpdateCB = TykProjectDescr; LosingFocusCB = TykSetProjectDescr;
          UpdateAspect = TykIdAspectProjectDescr; }
        % XmTextField: remarks { columns = 36; TextUpdateCB = TykProjectRemarks; LosingFocusCB = TykSetProjectRemarks;
          UpdateAspect = TykIdAspectProjectRemarks; }
        % XmTextField: cust { columns = 36; TextUpdateCB = TykProjectCustNumber; LosingFocusCB = TykProjectSetCustNumber;
          UpdateAspect = TykIdAspectProjectCustno; }
      }
      % XmRowColumn: flags {
        orientation = XmHORIZONTAL;
        % XmToggleButton: billable { labelString = "Billable"; ToggleChangedCB = TykProjectSetBillable;
          ToggleUpdateCB = TykProjectBillable; UpdateAspect = TykIdAspectProjectBillable; }
        % XmToggleButton: closed { labelString = "Closed"; ToggleChangedCB = TykProjectSetClosed;
          ToggleUpdateCB = TykProjectClosed; UpdateAspect = TykIdAspectProjectClosed; }
      }
      % XmSeparator: line1 { }
      % XmLabel: resourcesLabel { labelString = "Resources: login, normal rate, overtime rate"; alignment = XmALIGNMENT_BEGINNING; }
    }
    % XmRowColumn: lower {
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      bottomAttachment = XmATTACH_FORM;
      % XmRowColumn: admitRow {
        orientation = XmHORIZONTAL;
        % XmPushButton: admit { labelString = "Admit person..."; Controller = WexCntrPopup;
          ButtonCB = WexPopupDialog("TykAdmitDialog", "TykWrpLibPerson"); }
      }
      % XmSeparator: line2 { }
      % XmRowColumn: period {
        orientation = XmHORIZONTAL;
        % XmLabel: fromLabel { labelString = "Report from (YYMMDD):"; }
        % XmTextField: from { columns = 7; TextUpdateCB = TykReportDateFrom; LosingFocusCB = TykReportSetDateFrom; }
        % XmLabel: toLabel { labelString = "to:"; }
        % XmTextField: to { columns = 7; TextUpdateCB = TykReportDateTo; LosingFocusCB = TykReportSetDateTo; }
      }
      % XmRowColumn: buttons {
        orientation = XmHORIZONTAL;
        gac = *;
        egac = *;
        % XmPushButton: report { labelString = "Project report"; ButtonCB = TykProjectReport; }
        % XmPushButton: diary { labelString = "My diary"; ButtonCB = TykProjectDiary; }
        % XmPushButton: close { labelString = "Close"; ButtonCB = WexExitTool; }
      }
    }
    % XmScrolledWindow: scroller {
      leftAttachment = XmATTACH_FORM; leftOffset = 4; rightAttachment = XmATTACH_FORM; rightOffset = 4;
      topAttachment = XmATTACH_WIDGET; topWidget = rows;
      bottomAttachment = XmATTACH_WIDGET; bottomWidget = lower;
      scrollingPolicy = XmAUTOMATIC;
      scrollBarDisplayPolicy = XmAS_NEEDED;
      % XmRowColumn: resources {
        orientation = XmVERTICAL;
        packing = XmPACK_TIGHT;
        View = TykResourceRows;
        UpdateAspect = TykIdAspectResourceList;
      }
    }
  }
}

% ToolMatch: TykProjectMatch {
  ToolName = TykProjectTool;
  ModelType = TykMdlProject;
  WrpType = TykWrpProject;
  MenuEntry = "Project";
}

% ViewComposite: TykResourceRows { GetObjectsCB = TykProjectResources; LegalTool = TykResourceRow; }

// One resource inside the project editor: the person, the two rates and
// whether the project is closed for the person. Everybody who sees the
// editor sees its rows; only administrators change them.
% XmRowColumn: TykResourceRow {
  orientation = XmHORIZONTAL;
  gac = *;
  egac = WexAdministrators;
  % XmLabel: login { width = 100; recomputeSize = false; LabelUpdateCB = TykResourceId; alignment = XmALIGNMENT_BEGINNING; }
  % XmTextField: normal { columns = 8; TextUpdateCB = TykNormalRate; LosingFocusCB = TykSetNormalRate;
    UpdateAspect = TykIdAspectResNormalRate; }
  % XmTextField: overtime { columns = 8; TextUpdateCB = TykOvertimeRate; LosingFocusCB = TykSetOvertimeRate;
    UpdateAspect = TykIdAspectResOvertimeRate; }
  % XmToggleButton: closed { labelString = "Closed"; ToggleChangedCB = TykResourceSetClosed;
    ToggleUpdateCB = TykResourceClosed; UpdateAspect = TykIdAspectResClosed; }
}

% ToolMatch: TykResourceMatch {
  ToolName = TykResourceRow;
  ModelType = TykMdlResource;
  WrpType = TykWrpResource;
}

// The login of a new person, added to the list on OK (administrators only).
% XmSelectionBox: TykNewPersonDialog {
  dialogTitle = "Zemtra new person";
  width = 300;
  listLabelString = "Persons";
  selectionLabelString = "New login";
  okLabelString = "Add";
  cancelLabelString = "Cancel";
  ListUpdateCB = WexLibItemList;
  OkCB = TykNewLibItem("TykMdlPerson");
  CancelCB = WexPopdownDialog;
  Controller = WexCntrExit;
  Controller = TykCntrNewLibItem;
  gac = WexAdministrators;
  egac = WexAdministrators;
}

// The project id of a new project, added to the list on OK (administrators only).
% XmSelectionBox: TykNewProjectDialog {
  dialogTitle = "Zemtra new project";
  width = 300;
  listLabelString = "Projects";
  selectionLabelString = "New project id";
  okLabelString = "Add";
  cancelLabelString = "Cancel";
  ListUpdateCB = WexLibItemList;
  OkCB = TykNewLibItem("TykMdlProject");
  CancelCB = WexPopdownDialog;
  Controller = WexCntrExit;
  Controller = TykCntrNewLibItem;
  gac = WexAdministrators;
  egac = WexAdministrators;
}

// The persons, of whom the one chosen or typed is admitted (by an administrator) to the project
// of the editor that opened the dialog.
% XmSelectionBox: TykAdmitDialog {
  dialogTitle = "Zemtra admit person";
  width = 300;
  listLabelString = "Persons";
  selectionLabelString = "Login";
  okLabelString = "Admit";
  cancelLabelString = "Close";
  ListUpdateCB = WexLibItemList;
  OkCB = TykNewProjectResource;
  CancelCB = WexPopdownDialog;
  Controller = WexCntrExit;
  gac = WexAdministrators;
  egac = WexAdministrators;
}
