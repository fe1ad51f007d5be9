// The printer settings tool: edits the print command, the output file, the
// choice between them and the page orientation of one printer object.
#ifndef WEXWRPPRINTER_H
#define WEXWRPPRINTER_H

#include "WexMdlPrinter.h"
#include "WexWrp.h"

class WexWrpPrinter : public WexWrp
{
public:
  WexWrpPrinter();
  WEX_TYPE_NAMES(WexWrpPrinter, WexWrp)

  void SetModel(const OrkHandle& aModel) override;
  // Binds the application's default printer.
  void AttachOwnModel() override;

  void SetPrinterCmd(WexCBArgs& aArgs);
  void PrinterCmd(WexCBArgs& aArgs);
  void SetPrintToFile(WexCBArgs& aArgs);
  void PrintToFile(WexCBArgs& aArgs);
  void PrintToPrinter(WexCBArgs& aArgs);
  void SetFileName(WexCBArgs& aArgs);
  void FileName(WexCBArgs& aArgs);
  void SetPortrait(WexCBArgs& aArgs);
  void SetLandscape(WexCBArgs& aArgs);
  void Portrait(WexCBArgs& aArgs);
  void Landscape(WexCBArgs& aArgs);

private:
  enum { Landscaped = 1, Portrayed = 2 };
  // Runs the access on the printer inside a transaction; nothing without one.
  template <class Access> void WithPrinter(Access aAccess);
  // A refused text is answered in the model's words, and the field under
  // aAspect gets the stored text back.
  void WriteText(WexCBArgs& aArgs, OrkRefusal (WexMdlPrinter::*aSetter)(const OrkDString&), const WexId& aAspect);
  void ReadText(WexCBArgs& aArgs, void (WexMdlPrinter::*aGetter)(OrkDString&) const);
  void SetOrientation(WexCBArgs& aArgs, int aOrientation);

  WexMdlPrinterOrkHandle ThePrinter;
};

WEX_DECLARE_HANDLE(WexWrpPrinter, WexWrpWexHandle);

#endif
