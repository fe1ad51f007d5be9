// The ten-day form window: the current user's hours of one decenal (days
// 1-10, 11-20 or 21 to the month's end) as a text window, a PostScript
// file, a print or a preview piped to a command.
#ifndef TYKWRPRPTDECENAL_H
#define TYKWRPRPTDECENAL_H

#include "WexWrp.h"

class TykActCreateDecenal;

class TykWrpRptDecenal : public WexWrp
{
public:
  // Preset to today's decenal.
  TykWrpRptDecenal();
  WEX_TYPE_NAMES(TykWrpRptDecenal, WexWrp)

  void CurrentYear(WexCBArgs& aArgs);
  void SetYear(WexCBArgs& aArgs);
  void CurrentMonth(WexCBArgs& aArgs);
  void SetMonth(WexCBArgs& aArgs);
  void CurrentDecenal(WexCBArgs& aArgs);
  void SetDecenal(WexCBArgs& aArgs);
  void GenerateReport(WexCBArgs& aArgs);
  void SaveReport(WexCBArgs& aArgs);
  void PrintReport(WexCBArgs& aArgs);
  // Argument 0 is the command that reads the PostScript on its input.
  void ViewReport(WexCBArgs& aArgs);

private:
  // Fills the action with the current user's hours; false, with the
  // no-data status, when there are none. Needs a transaction.
  bool PrepareDecenal(WexCBArgs& aArgs, TykActCreateDecenal& aDecenal);
  // Runs aUse on the prepared action inside a transaction; nothing when
  // there are no hours.
  template <class Use> void WithDecenal(WexCBArgs& aArgs, Use aUse);
  // "dec_YY_MM_0N".
  OrkDString ReportName() const;
  // Reads value 0 into the member when it is a whole number within the
  // bounds; else the status, the member stays and the fields show it again.
  void ReadNumber(WexCBArgs& aArgs, int& aMember, int aLow, int aHigh, const WexId& aRefused);
  static void Answer(WexCBArgs& aArgs, int aNumber);

  int TheYear;
  int TheMonth;
  int TheDecenal;
};

WEX_DECLARE_HANDLE(TykWrpRptDecenal, WexWrpWexHandle);

#endif
