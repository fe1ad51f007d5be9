/*
 * Passes a settings window's callbacks on to one printer object held in ThePrinter. AttachOwnModel
 * fetches the default printer and SetModel stores it; until then the callbacks have no effect.
 * Reads and writes go through WithPrinter, which wraps them in a transaction on the model's
 * database and ends with CommitChange. WriteText and ReadText add the handling of text values on
 * top of it, and SetOrientation that of the two orientation switches.
 */
#include "WexWrpPrinter.h"

#include "OrkTransaction.h"
#include "WexAppManager.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexProvider.h"

WEX_PROVIDER(WexWrpPrinter)

WexWrpPrinter::WexWrpPrinter()
{
  WEX_CALLBACKS(WexWrpPrinter,
    WEX_ON("WexPrtSetCommand", SetPrinterCmd),
    WEX_ON("WexPrtCommand", PrinterCmd),
    WEX_ON("WexPrtSetPrintToFile", SetPrintToFile),
    WEX_ON("WexPrtPrintToFile", PrintToFile),
    WEX_ON("WexPrtPrintToPrinter", PrintToPrinter),
    WEX_ON("WexPrtSetFile", SetFileName),
    WEX_ON("WexPrtFile", FileName),
    WEX_ON("WexPrtSetPortrait", SetPortrait),
    WEX_ON("WexPrtSetLandscape", SetLandscape),
    WEX_ON("WexPrtPortrait", Portrait),
    WEX_ON("WexPrtLandscape", Landscape));
}

void WexWrpPrinter::SetModel(const OrkHandle& aModel)
{
  // ThePrinter is the handle that the callbacks test and use, so it has to be set together with
  // the base class's model.
  ThePrinter = aModel;
  WexWrp::SetModel(aModel);
}

void WexWrpPrinter::AttachOwnModel()
{
  if (!WexAppMgr)
    return;
  WexMdlPrinterOrkHandle printer;
  {
    // The inner block ends this transaction before SetModel runs. After a failed commit the handle
    // is released, so the null test below skips the binding.
    OrkTransaction transaction(WexGetSetupDatabase());
    WexAppMgr->GetDefaultPrinter(printer);
    // A printer made now is kept: the wrapper holds it.
    if (!transaction.Commit())
      printer.Release();
  }
  if (!printer.IsNull())
    SetModel(printer);
}

template <class Access> void WexWrpPrinter::WithPrinter(Access aAccess)
{
  if (ThePrinter.IsNull())
    return;
  OrkTransaction transaction(ModelDatabase());
  // The access runs between the start of the transaction and CommitChange, so reading callbacks
  // use a transaction too.
  aAccess(*ThePrinter);
  CommitChange(transaction);
}

void WexWrpPrinter::WriteText(WexCBArgs& aArgs, OrkRefusal (WexMdlPrinter::*aSetter)(const OrkDString&),
                              const WexId& aAspect)
{
  WithPrinter([&](WexMdlPrinter& aPrinter) {
    OrkDString text;
    aArgs.GetValue(text);
    // The setter's refusal goes to Takes with the aspect of the edited field, so callers must pass
    // the setter and the aspect that belong together.
    Takes((aPrinter.*aSetter)(text), aArgs, aAspect);
  });
}

void WexWrpPrinter::ReadText(WexCBArgs& aArgs, void (WexMdlPrinter::*aGetter)(OrkDString&) const)
{
  WithPrinter([&aArgs, aGetter](WexMdlPrinter& aPrinter) {
    OrkDString text;
    (aPrinter.*aGetter)(text);
    aArgs.SetValue(text);
  });
}

void WexWrpPrinter::SetPrinterCmd(WexCBArgs& aArgs)
{
  WriteText(aArgs, &WexMdlPrinter::SetPrintCmd, WexIdAspectPrtCmd);
}

void WexWrpPrinter::PrinterCmd(WexCBArgs& aArgs)
{
  ReadText(aArgs, &WexMdlPrinter::GetPrintCmd);
}

void WexWrpPrinter::SetPrintToFile(WexCBArgs& aArgs)
{
  WithPrinter([&aArgs](WexMdlPrinter& aPrinter) {
    bool toFile = false;
    aPrinter.SetPrintToFile(aArgs.GetBoolValue(toFile));
  });
}

void WexWrpPrinter::PrintToFile(WexCBArgs& aArgs)
{
  WithPrinter([&aArgs](WexMdlPrinter& aPrinter) { aArgs.SetBoolValue(aPrinter.GetPrintToFile()); });
}

void WexWrpPrinter::PrintToPrinter(WexCBArgs& aArgs)
{
  // This is the negation of the flag that PrintToFile answers, so for one stored value exactly one
  // of the two switches is on.
  WithPrinter([&aArgs](WexMdlPrinter& aPrinter) { aArgs.SetBoolValue(!aPrinter.GetPrintToFile()); });
}

void WexWrpPrinter::SetFileName(WexCBArgs& aArgs)
{
  WriteText(aArgs, &WexMdlPrinter::SetFileName, WexIdAspectPrtFile);
}

void WexWrpPrinter::FileName(WexCBArgs& aArgs)
{
  ReadText(aArgs, &WexMdlPrinter::GetFileName);
}

// A switch that is turned off says nothing about the orientation: the other
// switch of the pair is the one turned on.
void WexWrpPrinter::SetOrientation(WexCBArgs& aArgs, int aOrientation)
{
  bool on = false;
  // The switch is read before WithPrinter, so turning one off starts no transaction. If a change
  // to landscape sends SetPortrait with false and SetLandscape with true, the first returns here
  // and the second stores 1.
  if (ThePrinter.IsNull() || !aArgs.GetBoolValue(on))
    return;
  WithPrinter([aOrientation](WexMdlPrinter& aPrinter) { aPrinter.SetDocOrient(aOrientation); });
}

void WexWrpPrinter::SetPortrait(WexCBArgs& aArgs)
{
  SetOrientation(aArgs, Portrayed);
}

void WexWrpPrinter::SetLandscape(WexCBArgs& aArgs)
{
  SetOrientation(aArgs, Landscaped);
}

void WexWrpPrinter::Portrait(WexCBArgs& aArgs)
{
  // A stored orientation other than 1 or 2 answers false here and in Landscape, leaving both
  // switches off.
  WithPrinter([&aArgs](WexMdlPrinter& aPrinter) { aArgs.SetBoolValue(aPrinter.GetDocOrient() == Portrayed); });
}

void WexWrpPrinter::Landscape(WexCBArgs& aArgs)
{
  WithPrinter([&aArgs](WexMdlPrinter& aPrinter) { aArgs.SetBoolValue(aPrinter.GetDocOrient() == Landscaped); });
}
