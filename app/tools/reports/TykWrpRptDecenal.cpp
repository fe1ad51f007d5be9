/*
 * Keeps a year, month and decenal that the window's fields read and set, and turns them into a
 * report in one of four ways. The setters pass through ReadNumber, so a value outside its bounds
 * does not reach the members. Each output callback hands its work to WithDecenal, which opens the
 * transaction, has PrepareDecenal collect the current user's hours and runs the work only if there
 * are some. The form or text is built anew from the members at each call, so no collected hours
 * are kept between callbacks.
 */
#include "TykWrpRptDecenal.h"

#include "OrkDate.h"
#include "OrkTransaction.h"
#include "TykActCreateDecenal.h"
#include "TykDecenalReport.h"
#include "TykIdRptDecenal.h"
#include "TykToolUtil.h"
#include "TykUtil.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexMdlPrinter.h"
#include "WexMonitor.h"
#include "WexProvider.h"

#include <filesystem>

WEX_PROVIDER(TykWrpRptDecenal)

TykWrpRptDecenal::TykWrpRptDecenal()
{
  WEX_CALLBACKS(TykWrpRptDecenal,
    WEX_ON("TykCurrentYear", CurrentYear),
    WEX_ON("TykSetYear", SetYear),
    WEX_ON("TykCurrentMonth", CurrentMonth),
    WEX_ON("TykSetMonth", SetMonth),
    WEX_ON("TykCurrentDecenal", CurrentDecenal),
    WEX_ON("TykSetDecenal", SetDecenal),
    WEX_ON("TykGenerateReport", GenerateReport),
    WEX_ON("TykSaveReport", SaveReport),
    WEX_ON("TykPrintReport", PrintReport),
    WEX_ON("TykViewReport", ViewReport));
  OrkDate now;
  now.SetNow();
  TheYear = now.Year();
  TheMonth = now.Month();
  // Days 10 and 20 still belong to the decenal they end: 10 gives 1, 20 gives 2 and 21 gives 3.
  TheDecenal = now.Day() <= 10 ? 1 : now.Day() > 20 ? 3 : 2;
}

void TykWrpRptDecenal::Answer(WexCBArgs& aArgs, int aNumber)
{
  OrkDString text;
  text.Format("%d", aNumber);
  aArgs.SetValue(text);
}

void TykWrpRptDecenal::ReadNumber(WexCBArgs& aArgs, int& aMember, int aLow, int aHigh, const WexId& aRefused)
{
  OrkDString text;
  aArgs.GetValue(text);
  int number = 0;
  // The bounds count only once the text has parsed as a whole number. With 13 for the month the
  // text parses but exceeds 12, so TheMonth keeps its value.
  if (!TykWholeNumber(text, number) || number < aLow || number > aHigh) {
    TykSetStatus(aArgs, aRefused, WexSeverity::Error);
    // The field shows the number kept, not the refused text.
    NotifyChanged(WexIdAspectInitialize);
    return;
  }
  aMember = number;
}

void TykWrpRptDecenal::CurrentYear(WexCBArgs& aArgs)
{
  Answer(aArgs, TheYear);
}

void TykWrpRptDecenal::SetYear(WexCBArgs& aArgs)
{
  ReadNumber(aArgs, TheYear, 0, 99, TykIdErrIllegalYear);
}

void TykWrpRptDecenal::CurrentMonth(WexCBArgs& aArgs)
{
  Answer(aArgs, TheMonth);
}

void TykWrpRptDecenal::SetMonth(WexCBArgs& aArgs)
{
  ReadNumber(aArgs, TheMonth, 1, 12, TykIdErrIllegalMonth);
}

void TykWrpRptDecenal::CurrentDecenal(WexCBArgs& aArgs)
{
  Answer(aArgs, TheDecenal);
}

void TykWrpRptDecenal::SetDecenal(WexCBArgs& aArgs)
{
  ReadNumber(aArgs, TheDecenal, 1, 3, TykIdErrIllegalDecenal);
}

OrkDString TykWrpRptDecenal::ReportName() const
{
  OrkDString name;
  // Year 5, month 3 and decenal 1 give "dec_05_03_01"; the padding keeps the names in order of
  // time when sorted as text.
  name.Format("dec_%02d_%02d_%02d", TheYear, TheMonth, TheDecenal);
  return name;
}

template <class Use> void TykWrpRptDecenal::WithDecenal(WexCBArgs& aArgs, Use aUse)
{
  // Declared before the action, so the transaction is still open while aUse runs and when the
  // action is destroyed.
  OrkTransaction transaction(TykTimeDB);
  TykActCreateDecenal decenal;
  if (PrepareDecenal(aArgs, decenal))
    aUse(decenal);
}

bool TykWrpRptDecenal::PrepareDecenal(WexCBArgs& aArgs, TykActCreateDecenal& aDecenal)
{
  aDecenal.SetPeriod(TheDecenal, TheMonth, TheYear);
  OrkDString user;
  TykCurrentUser(user);
  TykMdlPersonOrkHandle person;
  // A login that is no person skips Collect and leaves the action empty, so it ends in the same
  // no-data status as a person without hours.
  if (TykMdlPerson::FindPerson(user, person))
    aDecenal.Collect(person);
  if (aDecenal.IsEmpty()) {
    TykSetStatus(aArgs, TykIdErrDecenalNoData, WexSeverity::Error);
    return false;
  }
  return true;
}

void TykWrpRptDecenal::GenerateReport(WexCBArgs& aArgs)
{
  WithDecenal(aArgs, [&](TykActCreateDecenal& aDecenal) {
    OrkDString text;
    JupPageHeads heads;
    aDecenal.GetReport(text, heads);
    // The text window gets finished text and page heads, while the other three callbacks give the
    // action to a TykDecenalReport.
    TykOpenReport(text, ReportName(), "rpt", heads);
  });
}

void TykWrpRptDecenal::SaveReport(WexCBArgs& aArgs)
{
  WithDecenal(aArgs, [&](TykActCreateDecenal& aDecenal) {
    OrkDString fileName;
    TykReportFileName(ReportName(), "ps", fileName);
    TykDecenalReport form(&aDecenal);
    // The messages name the file whole, wherever the program was started.
    std::error_code error;
    // The overload with an error code does not report a failure by exception; if no absolute path
    // can be made, the name stays as it was and the save still goes ahead.
    std::filesystem::path whole = std::filesystem::absolute(static_cast<const char*>(fileName), error);
    if (!error)
      fileName = whole.c_str();
    OrkDString reason;
    if (form.Save(fileName, reason)) {
      TykSetStatus(aArgs, TykIdErrDecenalStoredOk, WexSeverity::Information, "FileName", fileName);
      return;
    }
    TykSetStatus(aArgs, TykIdErrDecenalNotStored, WexSeverity::Error, "FileName", fileName);
    // The reason is a second parameter, so the status just set is fetched back from the argument
    // block and extended. This has to follow TykSetStatus.
    WexHandle status;
    aArgs.GetStatus(status);
    WexStatusWexHandle(status)->AddParameter("Reason", reason);
  });
}

void TykWrpRptDecenal::PrintReport(WexCBArgs& aArgs)
{
  WithDecenal(aArgs, [&](TykActCreateDecenal& aDecenal) {
    TykDecenalReport form(&aDecenal);
    bool printed = form.Print();
    OrkHandle found;
    TykUserPrinter(found);
    WexMdlPrinterOrkHandle printer = found;
    WexStatusWexHandle status;
    // The status is set for a successful and a failed print alike; the printer's model words it
    // from the flag.
    printer->Outcome(printed, status);
    aArgs.SetStatus(status);
  });
}

void TykWrpRptDecenal::ViewReport(WexCBArgs& aArgs)
{
  OrkDString command;
  // Checked before any hours are collected; a missing command is a mistake in the window's
  // definition and goes to the log, not to a status.
  if (!aArgs.GetArgs(0, command) || command.IsEmpty()) {
    WexError("Missing argument for TykViewReport.");
    return;
  }
  WithDecenal(aArgs, [&](TykActCreateDecenal& aDecenal) {
    TykDecenalReport form(&aDecenal);
    if (form.View(command))
      return;
    OrkDString program;
    // Tells two failures apart: a program that is there but failed is reported with the whole
    // command, one that is not installed with the program's name.
    if (TykProgramInstalled(command, program))
      TykSetStatus(aArgs, TykIdErrPreviewFailed, WexSeverity::Error, "Command", command);
    else
      TykSetStatus(aArgs, TykIdErrPreviewerMissing, WexSeverity::Error, "Program", program);
  });
}
