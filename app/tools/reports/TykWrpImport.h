// The import window: reads an export file (or a command-mode dump) into the
// time database. A file that does not parse, is cut short or is no export
// changes nothing. It follows the rules of the command mode's load (who
// may import, whose password and web flag it takes, a full project);
// the log says what it left alone. Every message goes to the log; an import
// that takes nothing (no file chosen, a file that cannot be read, no
// export) is also said in the error dialog, with why.
#ifndef TYKWRPIMPORT_H
#define TYKWRPIMPORT_H

#include "WexWrp.h"

class TykWrpImport : public WexWrp
{
public:
  TykWrpImport();
  WEX_TYPE_NAMES(TykWrpImport, WexWrp)

  // Value 0 is the path of the file, as the file box gives it: kept in
  // ISO-8859-1.
  void ImportData(WexCBArgs& aArgs);
  // The import itself, without the windows' refresh; refused, with what the
  // import said and "Nothing imported from ...", when nothing was imported.
  // The file is opened under the bytes the name was typed in.
  static OrkRefusal Import(const OrkDString& aPath);
};

WEX_DECLARE_HANDLE(TykWrpImport, WexWrpWexHandle);

#endif
