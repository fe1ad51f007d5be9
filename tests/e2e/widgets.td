// A test tool that uses the widget kinds, opened at the start on the test
// wrapper, which reports every callback it is asked for.
% Startup: MainTool {
  Startup = WexOpenToolOnWrp("WexWrpTest", "WidgetsTest");
  Startup = WexOpenToolOnWrp("WexWrpLibGroup", "TreeTest");
}

% TopLevel: WidgetsTest {
  title = "Widgets";
  width = 400;
  height = 300;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = *;
  % XmForm: form {
    % XmRowColumn: bar {
      rowColumnType = XmMENU_BAR;
      orientation = XmHORIZONTAL;
      topAttachment = XmATTACH_FORM;
      leftAttachment = XmATTACH_FORM;
      rightAttachment = XmATTACH_FORM;
      % XmCascadeButton: file { labelString = "File"; subMenuId = FileMenu; mnemonic = "F"; }
      % XmPulldownMenu: FileMenu {
        % XmPushButton: save { labelString = "Save"; ButtonCB = TestSave; accelerator = "Ctrl<Key>s"; }
        % XmPushButton: ask { labelString = "Ask..."; Controller = WexCntrPopup; ButtonCB = WexPopupDialog("TestAsk"); }
        % XmPushButton: info { labelString = "Info..."; Controller = WexCntrPopup; ButtonCB = WexPopupDialog("TestInfo"); }
        % XmPushButton: open { labelString = "Open..."; Controller = WexCntrPopup; ButtonCB = WexPopupDialog("TestOpen"); }
        % XmSeparator: line { }
        % XmToggleButton: verbose { labelString = "Verbose"; ToggleChangedCB = TestVerbose; }
        % XmPushButton: exit { labelString = "Exit"; ButtonCB = WexExitTool; }
      }
    }
    % XmLabel: label {
      labelString = "Button 3 here";
      x = 10; y = 40; width = 150; height = 24;
      alignment = XmALIGNMENT_BEGINNING;
      PopupMenu = TestMenu;
      Controller = WexCntrPopup;
    }
    % XmPushButton: press { labelString = "Press"; x = 10; y = 72; width = 80; height = 28; ButtonCB = TestPress("pressed"); }
    % XmList: list {
      x = 10; y = 110; width = 160; height = 80;
      Controller = WexCntrVersion;
      ListUpdateCB = WexVersionId;
      ListSglClickCB = TestPick;
    }
    % XmTextField: field { x = 190; y = 40; width = 190; LosingFocusCB = TestField; }
    % XmText: text {
      x = 190; y = 80; width = 190; height = 70;
      editMode = XmMULTI_LINE_EDIT;
      Controller = WexCntrDate;
      TextUpdateCB = WexCurrentDate("Multi-line text");
    }
    % XmBulletinBoard: board {
      x = 190; y = 160; width = 190; height = 40;
      View = TestRows;
      % XmLabel: boardLabel { labelString = "On a board"; x = 5; y = 5; }
    }
    % XmPanedWindow: panes {
      x = 10; y = 200; width = 160; height = 90;
      % XmLabel: upper { labelString = "Upper pane"; }
      % XmLabel: lower { labelString = "Lower pane"; }
    }
    % XmScrolledWindow: scrolled {
      x = 190; y = 210; width = 190; height = 80;
      scrollingPolicy = XmAUTOMATIC;
      % XmLabel: inside { labelString = "Scrolled"; }
    }
  }
}

// The monitor opens a window on its log at the first message: this one
// stands aside, so that it covers nothing the test clicks. It takes the
// name of the setup data's logger match, which it replaces.
% ToolMatch: WexLoggerMatch { ToolName = TestLog; ModelType = WexLogger; WrpType = WexWrpTest; }
% TopLevel: TestLog {
  title = "Log"; x = 700; y = 600; width = 200; height = 100;
  Controller = WexCntrExit; WMCloseCB = WexExitTool; gac = *;
}

// The board's view opens a row tool per object its callback answers (the
// test wrapper answers none); models of this type get a note.
% ViewComposite: TestRows { GetObjectsCB = TestObjects; LegalTool = TestRow; }
% XmForm: TestRow { % XmLabel: row { labelString = "Row"; } }
% Model: TestModel { % Attribute: Note { Aspect = WexIdAspectGroupComment; } }

% XmPopupMenu: TestMenu {
  % XmPushButton: first { labelString = "First entry"; ButtonCB = TestFirst; }
  % XmPushButton: second { labelString = "Second entry"; ButtonCB = TestSecond; }
}

% XmSelectionBox: TestAsk {
  dialogTitle = "Ask";
  okLabelString = "OK";
  cancelLabelString = "Cancel";
  listLabelString = "Choices";
  selectionLabelString = "Answer";
  OkCB = TestAnswer;
  CancelCB = WexPopdownDialog;
  Controller = WexCntrExit;
  gac = *;
}

% XmMessageBox: TestInfo {
  dialogTitle = "Info";
  okLabelString = "OK";
  messageString = "A message box";
  symbolPixmap = "xm_information";
  OkCB = WexPopdownDialog;
  Controller = WexCntrExit;
  gac = *;
}

% XmFileSelectionBox: TestOpen {
  dialogTitle = "Open";
  okLabelString = "OK";
  cancelLabelString = "Cancel";
  pattern = "*.td";
  OkCB = TestOpened;
  CancelCB = WexPopdownDialog;
  Controller = WexCntrExit;
  gac = *;
}

// A tree of the user groups beside the test tool: the group library is the
// root, its node tool (on a library wrapper) opens one node per group, and
// the group nodes call back the test wrapper.
% TopLevel: TreeTest {
  title = "Tree";
  x = 420; y = 0; width = 220; height = 100;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = *;
  % XmBulletinBoard: tree { View = TestTree; }
}
% ViewTreeBrowser: TestTree { GetRootObjectCB = WexModel; }
% ViewTreeNode: TestTreeLibrary { GetObjectsCB = WexChildren; LegalTool = TestTreeNode; }
% ViewTreeNode: TestTreeGroup { GetObjectsCB = TestGroupMembers; }
% ToolMatch: TestTreeRootMatch { ToolName = TestTreeGroups; ModelType = WexModel; WrpType = WexWrpLib; }
% ToolMatch: TestTreeGroupMatch { ToolName = TestTreeNode; ModelType = WexDescrGroup; WrpType = WexWrpTest; }
% XmForm: TestTreeGroups {
  View = TestTreeLibrary;
  % XmLabel: groups {
    labelString = "Groups";
    topAttachment = XmATTACH_FORM; bottomAttachment = XmATTACH_FORM;
    leftAttachment = XmATTACH_FORM; rightAttachment = XmATTACH_FORM;
  }
}
% XmForm: TestTreeNode {
  View = TestTreeGroup;
  % XmPushButton: group {
    labelString = "Group";
    ButtonCB = TestNode("group node");
    topAttachment = XmATTACH_FORM; bottomAttachment = XmATTACH_FORM;
    leftAttachment = XmATTACH_FORM; rightAttachment = XmATTACH_FORM;
  }
}
% Group: TreeTesters { Comment = "A second node of the tree"; }
