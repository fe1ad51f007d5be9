// The export window: writes the chosen part of the time database (persons,
// projects, the registered time and day comments of the period, of the
// current user or of all users, or everything) into an export file that the
// import window reads back. The file is written whole or not at all, and
// only its owner may read it: it holds the password hashes.
#ifndef TYKWRPEXPORT_H
#define TYKWRPEXPORT_H

#include "TykDumpSelection.h"
#include "TykWrpRpt.h"

class QamSaveStream;

class TykWrpExport : public TykWrpRpt
{
public:
  TykWrpExport();
  WEX_TYPE_NAMES(TykWrpExport, TykWrpRpt)
  // The default file name "zmYYMMDD.zme" of today.
  void AttachOwnModel() override;

  void ExportData(WexCBArgs& aArgs);
  void ExportFile(WexCBArgs& aArgs);
  void ExportSetFile(WexCBArgs& aArgs);
  void ReadyToExport(WexCBArgs& aArgs);
  void MayExportAllUsers(WexCBArgs& aArgs);
  void NotEntire(WexCBArgs& aArgs);

  // What the flags select: everything when entire, else the flags and the
  // window's period.
  TykDumpSelection Selection();
  // The comments and the "TramvokDump" block of the selection; needs a
  // transaction on the time database.
  static void Write(QamSaveStream& aStream, const TykDumpSelection& aSelection, bool aEntire);

private:
  // A selection flag's getter or setter, published as "TykExport<Flag>"
  // and "TykExportSet<Flag>".
  class FlagCallback;

  OrkDString TheFileName;
  bool TheUsersFlag;
  bool TheProjectsFlag;
  bool TheTimeFlag;
  bool TheAllUsersFlag;
  bool TheEntireFlag;
};

WEX_DECLARE_HANDLE(TykWrpExport, TykWrpRptWexHandle);

#endif
