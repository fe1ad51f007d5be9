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

#include <climits>

WEX_PROVIDER(TykWrpRptDecenal)
WEX_CALLBACK(TykWrpRptDecenal, CurrentYear);
WEX_CALLBACK(TykWrpRptDecenal, SetYear);
WEX_CALLBACK(TykWrpRptDecenal, CurrentMonth);
WEX_CALLBACK(TykWrpRptDecenal, SetMonth);
WEX_CALLBACK(TykWrpRptDecenal, CurrentDecenal);
WEX_CALLBACK(TykWrpRptDecenal, SetDecenal);
WEX_CALLBACK(TykWrpRptDecenal, GenerateReport);
WEX_CALLBACK(TykWrpRptDecenal, SaveReport);
WEX_CALLBACK(TykWrpRptDecenal, PrintReport);
WEX_CALLBACK(TykWrpRptDecenal, ViewReport);

TykWrpRptDecenal::TykWrpRptDecenal()
{
  WexHandle self = GetHandle();
  AddCallback(new CBTykWrpRptDecenalCurrentYear(self, "TykCurrentYear"));
  AddCallback(new CBTykWrpRptDecenalSetYear(self, "TykSetYear"));
  AddCallback(new CBTykWrpRptDecenalCurrentMonth(self, "TykCurrentMonth"));
  AddCallback(new CBTykWrpRptDecenalSetMonth(self, "TykSetMonth"));
  AddCallback(new CBTykWrpRptDecenalCurrentDecenal(self, "TykCurrentDecenal"));
  AddCallback(new CBTykWrpRptDecenalSetDecenal(self, "TykSetDecenal"));
  AddCallback(new CBTykWrpRptDecenalGenerateReport(self, "TykGenerateReport"));
  AddCallback(new CBTykWrpRptDecenalSaveReport(self, "TykSaveReport"));
  AddCallback(new CBTykWrpRptDecenalPrintReport(self, "TykPrintReport"));
  AddCallback(new CBTykWrpRptDecenalViewReport(self, "TykViewReport"));
  OrkDate now;
  now.SetNow();
  TheYear = now.Year();
  TheMonth = now.Month();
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
  if (!TykWholeNumber(text, number) || number < aLow || number > aHigh) {
    TykSetStatus(aArgs, aRefused, 3);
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
  ReadNumber(aArgs, TheYear, INT_MIN, INT_MAX, TykIdErrIllegalYear);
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
  name.Format("dec_%02d_%02d_%02d", TheYear, TheMonth, TheDecenal);
  return name;
}

bool TykWrpRptDecenal::PrepareDecenal(WexCBArgs& aArgs, TykActCreateDecenal& aDecenal)
{
  aDecenal.SetPeriod(TheDecenal, TheMonth, TheYear);
  OrkDString user;
  TykCurrentUser(user);
  TykMdlPersonOrkHandle person;
  if (TykMdlPerson::FindPerson(user, person))
    aDecenal.Collect(person);
  if (aDecenal.IsEmpty()) {
    TykSetStatus(aArgs, TykIdErrDecenalNoData, 3);
    return false;
  }
  return true;
}

void TykWrpRptDecenal::GenerateReport(WexCBArgs& aArgs)
{
  OrkTransaction transaction(TykTimeDB);
  TykActCreateDecenal decenal;
  if (!PrepareDecenal(aArgs, decenal))
    return;
  OrkDString text;
  decenal.GetReport(text);
  TykOpenReport(text, ReportName(), "rpt");
}

void TykWrpRptDecenal::SaveReport(WexCBArgs& aArgs)
{
  OrkTransaction transaction(TykTimeDB);
  TykActCreateDecenal decenal;
  if (!PrepareDecenal(aArgs, decenal))
    return;
  OrkDString fileName;
  TykReportFileName(ReportName(), "ps", fileName);
  TykDecenalReport form(&decenal);
  if (form.Save(fileName))
    TykSetStatus(aArgs, TykIdErrDecenalStoredOk, 1, "FileName", fileName);
  else
    TykSetStatus(aArgs, TykIdErrDecenalNotStored, 3, "FileName", fileName);
}

void TykWrpRptDecenal::PrintReport(WexCBArgs& aArgs)
{
  OrkTransaction transaction(TykTimeDB);
  TykActCreateDecenal decenal;
  if (!PrepareDecenal(aArgs, decenal))
    return;
  TykDecenalReport form(&decenal);
  bool printed = form.Print();
  OrkHandle found;
  TykUserPrinter(found);
  WexMdlPrinterOrkHandle printer = found;
  WexStatusWexHandle status;
  printer->Outcome(printed, status);
  aArgs.SetStatus(status);
}

void TykWrpRptDecenal::ViewReport(WexCBArgs& aArgs)
{
  OrkDString command;
  if (!aArgs.GetArgs(0, command) || command.IsEmpty()) {
    WexError("Missing argument for TykViewReport.");
    return;
  }
  OrkTransaction transaction(TykTimeDB);
  TykActCreateDecenal decenal;
  if (!PrepareDecenal(aArgs, decenal))
    return;
  TykDecenalReport form(&decenal);
  if (!form.View(command))
    TykSetStatus(aArgs, TykIdErrPreviewFailed, 3, "Command", command);
}
