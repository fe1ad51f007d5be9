// The week windows of the time registration: the week list, the week sheet
// with one embedded row per project, the day note, the time-record editor
// and the setup window. The windows laid out at fixed places do not shrink
// below their size, which would hide their lists and buttons.

// The week sheet opens on a week chosen in the week list, a row on each of
// the week's projects inside the sheet.
% ToolMatch: TykWeekMatch { ToolName = TykWeekTool; ModelType = TykMdlWeek; WrpType = TykWrpWeek; MenuEntry = "Week"; }
% ToolMatch: TykWeekRowMatch { ToolName = TykWeekRow; ModelType = TykMdlWeekProject; WrpType = TykWrpWeekProject; }
% ToolMatch: TykTimeRecMatch { ToolName = TykTimeRecTool; ModelType = TykMdlTimeRec; WrpType = TykWrpTimeRec;
  MenuEntry = "Time record"; }

// The weeks of the current user, with the user's name and the folder the
// reports are saved in. Only administrators may switch to another person
// (the program checks that as well). A folder longer than its place shows
// its end, which names it.
% TopLevel: TykWeekListTool {
  title = "Zemtra weeks";
  iconName = "Weeks";
  width = 330;
  height = 408;
  minWidth = 330;
  minHeight = 408;
  Controller = WexCntrExit;
  Controller = WexCntrPopup;
  WMCloseCB = WexExitTool;
  gac = *;
  egac = *;
  % XmBulletinBoard: weeksBoard {
    % XmLabel: userLabel { labelString = "User"; x = 10; y = 14; width = 60; height = 24; alignment = XmALIGNMENT_BEGINNING; }
    % XmTextField: user { x = 74; y = 8; width = 110; height = 34;
      TextUpdateCB = TykUserId; LosingFocusCB = TykChangeUser; }
    % XmLabel: fullName { x = 190; y = 14; width = 130; height = 24; alignment = XmALIGNMENT_BEGINNING;
      recomputeSize = false; Controller = TykCntrUserData; LabelUpdateCB = TykUserName; }
    % XmLabel: weeksLabel { labelString = "Weeks (year-week)"; x = 10; y = 46; width = 200; height = 20;
      alignment = XmALIGNMENT_BEGINNING; }
    % XmList: weeks { x = 10; y = 68; width = 190; height = 296;
      ListUpdateCB = WexLibItemList; ListSglClickCB = WexSetLibSelection;
      ListDblClickCB = WexOpenDefaultToolOnCurrentLibItem; UpdateAspect = WexIdAspectLibList; }
    % XmPushButton: open { labelString = "Open"; x = 212; y = 68; width = 106; height = 30;
      ButtonCB = WexOpenDefaultToolOnCurrentLibItem; }
    % XmPushButton: create { labelString = "New week..."; x = 212; y = 106; width = 106; height = 30;
      ButtonCB = WexPopupDialog("TykNewWeekDialog"); }
    % XmPushButton: delete { labelString = "Delete"; x = 212; y = 144; width = 106; height = 30;
      ButtonCB = TykDeleteWeek; }
    % XmPushButton: close { labelString = "Close"; x = 212; y = 334; width = 106; height = 30;
      ButtonCB = WexExitTool; }
    % XmLabel: reportsLabel { labelString = "Reports in"; x = 10; y = 376; width = 70; height = 24;
      alignment = XmALIGNMENT_BEGINNING; }
    % XmLabel: reports { x = 84; y = 376; width = 236; height = 24; alignment = XmALIGNMENT_END;
      recomputeSize = false; Controller = TykCntrUserData; LabelUpdateCB = TykUserDirectory; }
  }
}

% XmSelectionBox: TykNewWeekDialog {
  dialogTitle = "New week";
  okLabelString = "Create";
  cancelLabelString = "Close";
  listLabelString = "Weeks not yet defined";
  selectionLabelString = "Year and week, as 26-51";
  ListUpdateCB = TykOfferedWeeks;
  UpdateAspect = WexIdAspectLibList;
  OkCB = TykCreateWeek;
  CancelCB = WexPopdownDialog;
  Controller = WexCntrExit;
  gac = *;
  egac = *;
}

% XmSelectionBox: TykAddProjectDialog {
  dialogTitle = "Add project";
  okLabelString = "Add";
  cancelLabelString = "Close";
  listLabelString = "Projects you may add";
  selectionLabelString = "Project id";
  ListUpdateCB = TykAddableProjects;
  UpdateAspect = TykIdAspectWeek;
  OkCB = TykAddProject;
  CancelCB = WexPopdownDialog;
  Controller = WexCntrExit;
  gac = *;
  egac = *;
}

// One person's week: a row per project with a cell per day and kind of
// time, the sums per day and kind below, and a note per day. The rows
// scroll, vertically only: the scrolled window is wide enough for a row
// beside its scrollbar. It takes what the window gains; the sums and notes
// keep their distance to the bottom edge.
% TopLevel: TykWeekTool {
  title = "Zemtra week";
  iconName = "Week";
  width = 704;
  height = 548;
  minWidth = 704;
  minHeight = 420;
  Controller = WexCntrExit;
  Controller = WexCntrPopup;
  WMCloseCB = WexExitTool;
  gac = *;
  egac = *;
  % XmForm: weekSheet {
    % XmLabel: weekLabel { labelString = "Week"; x = 10; y = 10; width = 44; height = 24;
      alignment = XmALIGNMENT_BEGINNING; fontList = "WexTitle"; }
    % XmLabel: weekId { x = 56; y = 10; width = 80; height = 24; alignment = XmALIGNMENT_BEGINNING;
      fontList = "WexTitle"; recomputeSize = false; LabelUpdateCB = TykWeekId; }
    % XmLabel: from { x = 126; y = 10; width = 124; height = 24; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykWeekFromDate("${date} ${tmonth} ${fullyear}"); }
    % XmLabel: dash { labelString = "-"; x = 252; y = 10; width = 12; height = 24; }
    % XmLabel: to { x = 266; y = 10; width = 124; height = 24; alignment = XmALIGNMENT_BEGINNING;
      recomputeSize = false; LabelUpdateCB = TykWeekToDate("${date} ${tmonth} ${fullyear}"); }
    % XmLabel: owner { x = 394; y = 10; width = 300; height = 24; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykWeekUserName; }
    % XmPushButton: previous { labelString = "< Previous"; x = 10; y = 42; width = 96; height = 30;
      ButtonCB = TykGetPreviousWeek; QuerySensitiveCB = TykHasPreviousWeek; UpdateAspect = WexIdAspectLibList; }
    % XmPushButton: next { labelString = "Next >"; x = 112; y = 42; width = 96; height = 30;
      ButtonCB = TykGetNextWeek; QuerySensitiveCB = TykHasNextWeek; UpdateAspect = WexIdAspectLibList; }
    % XmPushButton: defineNext { labelString = "Define next week"; x = 214; y = 42; width = 130; height = 30;
      ButtonCB = TykDefineNextWeek; }
    % XmPushButton: addProject { labelString = "Add project..."; x = 350; y = 42; width = 114; height = 30;
      ButtonCB = WexPopupDialog("TykAddProjectDialog"); }
    % XmPushButton: report { labelString = "Report"; x = 470; y = 42; width = 68; height = 30;
      ButtonCB = TykGenerateWeekReport; }
    % XmPushButton: diary { labelString = "Diary"; x = 544; y = 42; width = 68; height = 30;
      ButtonCB = TykGenerateWeekDiary; }
    % XmPushButton: close { labelString = "Close"; x = 636; y = 42; width = 58; height = 30;
      ButtonCB = WexExitTool; }
    % XmLabel: projectHeading { labelString = "Project"; x = 14; y = 82; width = 100; height = 20;
      alignment = XmALIGNMENT_BEGINNING; fontList = "WexBold"; }
    % XmLabel: monHeading { labelString = "Mon"; x = 190; y = 82; width = 54; height = 20; fontList = "WexBold"; }
    % XmLabel: tueHeading { labelString = "Tue"; x = 248; y = 82; width = 54; height = 20; fontList = "WexBold"; }
    % XmLabel: wedHeading { labelString = "Wed"; x = 306; y = 82; width = 54; height = 20; fontList = "WexBold"; }
    % XmLabel: thuHeading { labelString = "Thu"; x = 364; y = 82; width = 54; height = 20; fontList = "WexBold"; }
    % XmLabel: friHeading { labelString = "Fri"; x = 422; y = 82; width = 54; height = 20; fontList = "WexBold"; }
    % XmLabel: satHeading { labelString = "Sat"; x = 480; y = 82; width = 54; height = 20; fontList = "WexBold"; }
    % XmLabel: sunHeading { labelString = "Sun"; x = 538; y = 82; width = 54; height = 20; fontList = "WexBold"; }
    % XmLabel: sumHeading { labelString = "Sum"; x = 600; y = 82; width = 54; height = 20; fontList = "WexBold"; }
    % XmScrolledWindow: scroller {
      x = 4; y = 104; width = 696; height = 294;
      leftAttachment = XmATTACH_FORM; leftOffset = 4; rightAttachment = XmATTACH_FORM; rightOffset = 4;
      topAttachment = XmATTACH_FORM; topOffset = 104; bottomAttachment = XmATTACH_FORM; bottomOffset = 150;
      scrollingPolicy = XmAUTOMATIC;
      scrollBarDisplayPolicy = XmAS_NEEDED;
      % XmRowColumn: weekRows {
        orientation = XmVERTICAL;
        packing = XmPACK_TIGHT;
        View = TykWeekRows;
        UpdateAspect = TykIdAspectWeek;
      }
    }
    % XmLabel: sumsHeading { labelString = "Day sums"; x = 14; width = 100; height = 20; bottomAttachment = XmATTACH_FORM; bottomOffset = 120;
      alignment = XmALIGNMENT_BEGINNING; fontList = "WexBold"; }
    % XmLabel: NSumKind { labelString = "Normal"; x = 120; width = 64; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 114; alignment = XmALIGNMENT_BEGINNING; }
    % XmLabel: monSum { x = 190; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 114; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("mon"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: tueSum { x = 248; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 114; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("tue"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: wedSum { x = 306; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 114; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("wed"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: thuSum { x = 364; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 114; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("thu"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: friSum { x = 422; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 114; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("fri"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: satSum { x = 480; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 114; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("sat"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: sunSum { x = 538; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 114; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("sun"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: NWeekSum { x = 600; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 114; alignment = XmALIGNMENT_END; fontList = "WexBold";
      recomputeSize = false; LabelUpdateCB = TykSumNormalTime; UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: OSumKind { labelString = "Overtime"; x = 120; width = 64; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 84; alignment = XmALIGNMENT_BEGINNING; }
    % XmLabel: OmonSum { x = 190; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 84; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("Omon"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: OtueSum { x = 248; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 84; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("Otue"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: OwedSum { x = 306; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 84; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("Owed"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: OthuSum { x = 364; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 84; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("Othu"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: OfriSum { x = 422; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 84; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("Ofri"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: OsatSum { x = 480; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 84; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("Osat"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: OsunSum { x = 538; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 84; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("Osun"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: OWeekSum { x = 600; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 84; alignment = XmALIGNMENT_END; fontList = "WexBold";
      recomputeSize = false; LabelUpdateCB = TykSumOverTime; UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: PSumKind { labelString = "Paid"; x = 120; width = 64; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 54; alignment = XmALIGNMENT_BEGINNING; }
    % XmLabel: PmonSum { x = 190; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 54; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("Pmon"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: PtueSum { x = 248; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 54; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("Ptue"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: PwedSum { x = 306; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 54; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("Pwed"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: PthuSum { x = 364; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 54; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("Pthu"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: PfriSum { x = 422; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 54; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("Pfri"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: PsatSum { x = 480; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 54; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("Psat"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: PsunSum { x = 538; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 54; alignment = XmALIGNMENT_END;
      recomputeSize = false; LabelUpdateCB = TykSumTimeWeekDay("Psun"); UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: PWeekSum { x = 600; width = 54; height = 26; bottomAttachment = XmATTACH_FORM; bottomOffset = 54; alignment = XmALIGNMENT_END; fontList = "WexBold";
      recomputeSize = false; LabelUpdateCB = TykSumPaidOverTime; UpdateAspect = TykIdAspectWeekSum; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: notesHeading { labelString = "Day notes"; x = 14; width = 100; height = 24; bottomAttachment = XmATTACH_FORM; bottomOffset = 15;
      alignment = XmALIGNMENT_BEGINNING; fontList = "WexBold"; }
    % XmPushButton: monNote { labelString = "Mon..."; x = 190; width = 54; height = 30; bottomAttachment = XmATTACH_FORM; bottomOffset = 12;
      ButtonCB = TykEditDayComment("TykDayCommentTool", "mon"); }
    % XmPushButton: tueNote { labelString = "Tue..."; x = 248; width = 54; height = 30; bottomAttachment = XmATTACH_FORM; bottomOffset = 12;
      ButtonCB = TykEditDayComment("TykDayCommentTool", "tue"); }
    % XmPushButton: wedNote { labelString = "Wed..."; x = 306; width = 54; height = 30; bottomAttachment = XmATTACH_FORM; bottomOffset = 12;
      ButtonCB = TykEditDayComment("TykDayCommentTool", "wed"); }
    % XmPushButton: thuNote { labelString = "Thu..."; x = 364; width = 54; height = 30; bottomAttachment = XmATTACH_FORM; bottomOffset = 12;
      ButtonCB = TykEditDayComment("TykDayCommentTool", "thu"); }
    % XmPushButton: friNote { labelString = "Fri..."; x = 422; width = 54; height = 30; bottomAttachment = XmATTACH_FORM; bottomOffset = 12;
      ButtonCB = TykEditDayComment("TykDayCommentTool", "fri"); }
    % XmPushButton: satNote { labelString = "Sat..."; x = 480; width = 54; height = 30; bottomAttachment = XmATTACH_FORM; bottomOffset = 12;
      ButtonCB = TykEditDayComment("TykDayCommentTool", "sat"); }
    % XmPushButton: sunNote { labelString = "Sun..."; x = 538; width = 54; height = 30; bottomAttachment = XmATTACH_FORM; bottomOffset = 12;
      ButtonCB = TykEditDayComment("TykDayCommentTool", "sun"); }
  }
}

// The rows of the week sheet, one per project of the week.
% ViewComposite: TykWeekRows { GetObjectsCB = TykWeekProjects; LegalTool = TykWeekRow; }

// One project of the week: its id, description and delete button, a line
// per kind of time with a cell per day, and the row's sums. Each cell gets
// its own wrapper from the row; button 3 or Shift+F2 (as a spreadsheet
// edits a cell's comment) on a cell with hours opens its record, where the
// comment is written.
% XmForm: TykWeekRow {
  width = 654;
  height = 96;
  gac = *;
  egac = *;
  % XmLabel: projectId { x = 10; y = 2; width = 106; height = 24; alignment = XmALIGNMENT_BEGINNING; fontList = "WexBold";
    recomputeSize = false; LabelUpdateCB = TykProjectId; UpdateAspect = TykIdAspectProjectId; }
  % XmLabel: description { x = 10; y = 28; width = 106; height = 24; alignment = XmALIGNMENT_BEGINNING;
    recomputeSize = false; LabelUpdateCB = TykProjectDescr; UpdateAspect = TykIdAspectProjectDescr; }
  % XmPushButton: delete { labelString = "Delete"; x = 10; y = 56; width = 64; height = 26; ButtonCB = TykDeleteWP; }
  % XmLabel: NKind { labelString = "Normal"; x = 120; y = 3; width = 64; height = 26; alignment = XmALIGNMENT_BEGINNING; }
  % XmTextField: mon { x = 190; y = 2; width = 54; height = 28;
    WrpCB = TykTimeRec("mon"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: tue { x = 248; y = 2; width = 54; height = 28;
    WrpCB = TykTimeRec("tue"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: wed { x = 306; y = 2; width = 54; height = 28;
    WrpCB = TykTimeRec("wed"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: thu { x = 364; y = 2; width = 54; height = 28;
    WrpCB = TykTimeRec("thu"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: fri { x = 422; y = 2; width = 54; height = 28;
    WrpCB = TykTimeRec("fri"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: sat { x = 480; y = 2; width = 54; height = 28;
    WrpCB = TykTimeRec("sat"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: sun { x = 538; y = 2; width = 54; height = 28;
    WrpCB = TykTimeRec("sun"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmLabel: NRowSum { x = 596; y = 3; width = 54; height = 26; alignment = XmALIGNMENT_END;
    recomputeSize = false; LabelUpdateCB = TykSumNormalTime; UpdateAspect = TykIdAspectWeekProjectSum; UpdateAspect = TykIdAspectTimeRec; }
  % XmLabel: OKind { labelString = "Overtime"; x = 120; y = 33; width = 64; height = 26; alignment = XmALIGNMENT_BEGINNING; }
  % XmTextField: Omon { x = 190; y = 32; width = 54; height = 28;
    WrpCB = TykTimeRec("Omon"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: Otue { x = 248; y = 32; width = 54; height = 28;
    WrpCB = TykTimeRec("Otue"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: Owed { x = 306; y = 32; width = 54; height = 28;
    WrpCB = TykTimeRec("Owed"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: Othu { x = 364; y = 32; width = 54; height = 28;
    WrpCB = TykTimeRec("Othu"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: Ofri { x = 422; y = 32; width = 54; height = 28;
    WrpCB = TykTimeRec("Ofri"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: Osat { x = 480; y = 32; width = 54; height = 28;
    WrpCB = TykTimeRec("Osat"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: Osun { x = 538; y = 32; width = 54; height = 28;
    WrpCB = TykTimeRec("Osun"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmLabel: ORowSum { x = 596; y = 33; width = 54; height = 26; alignment = XmALIGNMENT_END;
    recomputeSize = false; LabelUpdateCB = TykSumOverTime; UpdateAspect = TykIdAspectWeekProjectSum; UpdateAspect = TykIdAspectTimeRec; }
  % XmLabel: PKind { labelString = "Paid"; x = 120; y = 63; width = 64; height = 26; alignment = XmALIGNMENT_BEGINNING; }
  % XmTextField: Pmon { x = 190; y = 62; width = 54; height = 28;
    WrpCB = TykTimeRec("Pmon"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: Ptue { x = 248; y = 62; width = 54; height = 28;
    WrpCB = TykTimeRec("Ptue"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: Pwed { x = 306; y = 62; width = 54; height = 28;
    WrpCB = TykTimeRec("Pwed"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: Pthu { x = 364; y = 62; width = 54; height = 28;
    WrpCB = TykTimeRec("Pthu"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: Pfri { x = 422; y = 62; width = 54; height = 28;
    WrpCB = TykTimeRec("Pfri"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: Psat { x = 480; y = 62; width = 54; height = 28;
    WrpCB = TykTimeRec("Psat"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmTextField: Psun { x = 538; y = 62; width = 54; height = 28;
    WrpCB = TykTimeRec("Psun"); TextUpdateCB = TykHours; LosingFocusCB = TykSetHours;
    TranslationCB = "<Btn3Down>:$$", TykOpenTREditor;
    TranslationCB = "Shift <Key>F2:$$", TykOpenTREditor;
    UpdateAspect = TykIdAspectTimeRec; UpdateAspect = TykIdAspectTRComment; }
  % XmLabel: PRowSum { x = 596; y = 63; width = 54; height = 26; alignment = XmALIGNMENT_END;
    recomputeSize = false; LabelUpdateCB = TykSumPaidOverTime; UpdateAspect = TykIdAspectWeekProjectSum; UpdateAspect = TykIdAspectTimeRec; }
  % XmSeparator: line { x = 0; y = 92; width = 654; height = 4; }
}

// The note of one day of a week sheet; a long note scrolls.
% TopLevel: TykDayCommentTool {
  title = "Zemtra day note";
  iconName = "Note";
  width = 360;
  height = 220;
  minWidth = 360;
  minHeight = 220;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = *;
  egac = *;
  % XmBulletinBoard: noteBoard {
    % XmLabel: day { x = 10; y = 10; width = 340; height = 24; alignment = XmALIGNMENT_BEGINNING;
      fontList = "WexTitle"; recomputeSize = false; LabelUpdateCB = TykDayId; }
    % XmScrolledWindow: noteScroller { x = 10; y = 40; width = 340; height = 130;
      scrollingPolicy = XmAPPLICATION_DEFINED; scrollBarDisplayPolicy = XmSTATIC;
      % XmText: comment { editMode = XmMULTI_LINE_EDIT; wordWrap = true; scrollHorizontal = false;
        TextUpdateCB = TykDayComment; LosingFocusCB = TykSetDayComment; UpdateAspect = TykIdAspectWeekDayComment; }
    }
    % XmPushButton: close { labelString = "Close"; x = 270; y = 180; width = 80; height = 30; ButtonCB = WexExitTool; }
  }
}

// One record of a week sheet: its day, project, hours and comment; a long
// comment scrolls.
% TopLevel: TykTimeRecTool {
  title = "Zemtra time record";
  iconName = "Record";
  width = 360;
  height = 250;
  minWidth = 360;
  minHeight = 250;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = *;
  egac = *;
  % XmBulletinBoard: recordBoard {
    % XmLabel: dateLabel { labelString = "Day"; x = 10; y = 10; width = 70; height = 24; alignment = XmALIGNMENT_BEGINNING; }
    % XmLabel: date { x = 84; y = 10; width = 260; height = 24; alignment = XmALIGNMENT_BEGINNING;
      recomputeSize = false; LabelUpdateCB = TykDate("${wday} ${date} ${tmonth} ${fullyear}"); }
    % XmLabel: projectLabel { labelString = "Project"; x = 10; y = 36; width = 70; height = 24; alignment = XmALIGNMENT_BEGINNING; }
    % XmLabel: project { x = 84; y = 36; width = 260; height = 24; alignment = XmALIGNMENT_BEGINNING; recomputeSize = false; LabelUpdateCB = TykProject; }
    % XmLabel: hoursLabel { labelString = "Hours"; x = 10; y = 62; width = 70; height = 24; alignment = XmALIGNMENT_BEGINNING; }
    % XmLabel: hours { x = 84; y = 62; width = 260; height = 24; alignment = XmALIGNMENT_BEGINNING;
      recomputeSize = false; LabelUpdateCB = TykPlainHours; UpdateAspect = TykIdAspectTimeRec; }
    % XmLabel: commentLabel { labelString = "Comment"; x = 10; y = 88; width = 70; height = 24; alignment = XmALIGNMENT_BEGINNING; }
    % XmScrolledWindow: commentScroller { x = 10; y = 114; width = 340; height = 88;
      scrollingPolicy = XmAPPLICATION_DEFINED; scrollBarDisplayPolicy = XmSTATIC;
      % XmText: comment { editMode = XmMULTI_LINE_EDIT; wordWrap = true; scrollHorizontal = false;
        TextUpdateCB = TykComment; LosingFocusCB = TykSetComment; UpdateAspect = TykIdAspectTRComment; }
    }
    % XmPushButton: close { labelString = "Close"; x = 270; y = 210; width = 80; height = 30; ButtonCB = WexExitTool; }
  }
}

// The application-wide setting: the project on which time off is booked.
% TopLevel: TykSetupTool {
  title = "Zemtra setup";
  iconName = "Setup";
  width = 340;
  height = 100;
  minWidth = 340;
  minHeight = 100;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = WexAdministrators;
  egac = WexAdministrators;
  % XmBulletinBoard: setupBoard {
    % XmLabel: label { labelString = "Time-off project"; x = 10; y = 14; width = 120; height = 24; alignment = XmALIGNMENT_BEGINNING; }
    % XmTextField: project { x = 134; y = 8; width = 196; height = 34;
      TextUpdateCB = TykTimeOffProject; LosingFocusCB = TykSetTimeOffProject; UpdateAspect = TykIdAspectTimeOffProject; }
    % XmPushButton: close { labelString = "Close"; x = 250; y = 58; width = 80; height = 30; ButtonCB = WexExitTool; }
  }
}
