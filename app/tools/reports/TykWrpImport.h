// The import window: reads an export file (or a command-mode dump) into the
// time database. A file that does not parse, is cut short or is no export
// changes nothing. Only an administrator's import changes the password and
// the web flag of a person who exists already; the log says what it left
// alone. Every message goes to the log.
#ifndef TYKWRPIMPORT_H
#define TYKWRPIMPORT_H

#include "WexWrp.h"

class QamRestoreStream;

class TykWrpImport : public WexWrp
{
public:
  TykWrpImport();
  WEX_TYPE_NAMES(TykWrpImport, WexWrp)

  // Value 0 is the path of the file.
  void ImportData(WexCBArgs& aArgs);
  // The import itself, without the windows' refresh; false when nothing was
  // imported.
  static bool Import(const OrkDString& aPath);

private:
  static void LoadPersons(QamRestoreStream& aStream);
  static void LoadAnnotations(QamRestoreStream& aStream, const OrkDString& aLogin);
};

WEX_DECLARE_HANDLE(TykWrpImport, WexWrpWexHandle);

#endif
