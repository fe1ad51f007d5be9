/*
 * Keeps one printer's settings and sends finished PostScript either to a file or into a command's
 * pipe, as ThePrintToFile selects. PrintText wraps plain text in a document and passes it to
 * Print, whose result goes to Outcome to build a status. Outcome reads the current settings and
 * the failure text left by PrintToFile, so it belongs directly after the print. The setters run
 * through Change, which asks the installed rule before it touches a field.
 */
#include "WexMdlPrinter.h"

#include "WexAppManager.h"
#include "WexIdDefs.h"

#include "JupAsciiDoc.h"
#include "JupDocument.h"
#include "OrkDatabase.h"
#include "OrkFiles.h"
#include "OrkPersProvider.h"
#include "OrkPipe.h"
#include "OrkSaveDevice.h"
#include "OrkTypedText.h"

#include <filesystem>

ORK_STORED_CLASS(WexMdlPrinter, WexModel);

const WexId WexIdMsgPrintedToFile("WexIdMsgPrintedToFile");

WexMdlPrinter::WexMdlPrinter()
  : ThePrintCmd("lp"), TheFileName("Untitled.ps"), ThePrintToFile(true), TheDocSize(2), TheDocOrient(2)
{
}

void WexMdlPrinter::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexMdlPrinter");
  WexModel::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("_PrintCmd", ThePrintCmd);
  aDevice.Attribute("_FileName", TheFileName);
  aDevice.Attribute("_PrintToFile", ThePrintToFile);
  aDevice.Attribute("( OrkEnum) _DocSize", TheDocSize);
  aDevice.Attribute("( OrkEnum) _DocOrient", TheDocOrient);
  aDevice.EndClass();
}

void WexMdlPrinter::GetDefault(WexMdlPrinterOrkHandle& aOut)
{
  aOut.Release();
  OrkDatabase* setup = WexGetSetupDatabase();
  if (setup)
    GetDefaultIn(*setup, aOut);
}

void WexMdlPrinter::GetDefaultIn(OrkDatabase& aDatabase, WexMdlPrinterOrkHandle& aOut)
{
  OrkHandle found;
  // A printer already stored is returned even from a read-only database; the check below concerns
  // creation only.
  if (found.Lookup(&aDatabase, "__DefaultPrinter")) {
    aOut = found;
    return;
  }
  aOut.Release();
  // A read-only setup database cannot take the new object.
  if (aDatabase.IsReadOnly())
    return;
  aOut.NewObject(aDatabase);
  aOut.NameObj("__DefaultPrinter");
}

bool WexMdlPrinter::PrintText(const OrkDString& aText, const JupPageHeads& aHeads)
{
  JupDocument document(TheDocSize, TheDocOrient, nullptr, nullptr);
  JupAsciiDoc text;
  text.Add(aText);
  text.SetPageHeads(aHeads);
  document.Add(text);
  return Print(document);
}

bool WexMdlPrinter::Print(JupDocument& aDocument)
{
  OrkDString postScript;
  aDocument.Finish(postScript);
  return ThePrintToFile ? PrintToFile(postScript) : PrintToCommand(postScript);
}

bool WexMdlPrinter::PrintToFile(const OrkDString& aPostScript)
{
  // Set beforehand for the case that MayWriteFile refuses: the && then skips the write, which is
  // otherwise handed the same text for its reason.
  TheFileFailure = "it is a file of an open database";
  return OrkDatabase::MayWriteFile(TheFileName) &&
         OrkWriteWholeOutput(TheFileName, aPostScript, aPostScript.Length(), OrkWholeFilePlace::Replace,
                             TheFileFailure) == 0;
}

bool WexMdlPrinter::PrintToCommand(const OrkDString& aPostScript)
{
  OrkPipe pipe;
  if (!pipe.Open(ThePrintCmd))
    return false;
  // The result is kept rather than returned at once, so that the command is closed and waited for
  // even after a failed write.
  bool written = pipe.Write(aPostScript);
  // A command that fails (or ends before reading all) has not printed.
  return pipe.CloseAndWait() && written;
}

void WexMdlPrinter::Outcome(bool aPrinted, WexStatusWexHandle& aStatus)
{
  if (ThePrintToFile) {
    CreateStatus(aPrinted ? WexIdMsgPrintedToFile : WexIdErrCannotSaveFile, aStatus);
    std::error_code error;
    // The error_code overload reports a failed path lookup instead of throwing; the name is then
    // shown as it was set.
    std::filesystem::path path = std::filesystem::absolute(static_cast<const char*>(TheFileName), error);
    aStatus->AddParameter("FileName", error ? static_cast<const char*>(TheFileName) : path.c_str());
    if (!aPrinted)
      aStatus->AddParameter("Reason", TheFileFailure);
  } else {
    CreateStatus(aPrinted ? WexIdMsgFileSpooled : WexIdErrCannotPrintFile, aStatus);
    aStatus->AddParameter("Command", ThePrintCmd);
  }
  aStatus->SetSeverity(aPrinted ? WexSeverity::Information : WexSeverity::Error);
}

namespace {
WexMdlPrinter::ChangeRule TheChangeRule = nullptr;
} // namespace

void WexMdlPrinter::SetChangeRule(ChangeRule aRule)
{
  TheChangeRule = aRule;
}

OrkRefusal WexMdlPrinter::MayChange() const
{
  return TheChangeRule != nullptr ? TheChangeRule(*this) : OrkRefusal();
}

template <class T>
OrkRefusal WexMdlPrinter::Change(T& aField, const T& aValue, const WexId& aAspect)
{
  // Asked before the field is touched, which is what keeps a refused setting unchanged. An equal
  // value is not filtered out: it notifies and marks the printer changed too.
  OrkRefusal may = MayChange();
  if (may.IsRefused())
    return may;
  aField = aValue;
  NotifyChanged(aAspect);
  Update();
  return may;
}

OrkRefusal WexMdlPrinter::SetText(OrkDString& aField, const OrkDString& aValue, const WexId& aAspect)
{
  // The text is tested before the rule, so an unfit text is refused without the rule being asked.
  OrkRefusal kept = OrkCheckKeptText(aValue, OrkTextKind::Line);
  return kept.IsOk() ? Change(aField, aValue, aAspect) : kept;
}

OrkRefusal WexMdlPrinter::SetPrintCmd(const OrkDString& aCommand)
{
  return SetText(ThePrintCmd, aCommand, WexIdAspectPrtCmd);
}

OrkRefusal WexMdlPrinter::SetFileName(const OrkDString& aFileName)
{
  return SetText(TheFileName, aFileName, WexIdAspectPrtFile);
}

OrkRefusal WexMdlPrinter::SetPrintToFile(bool aToFile)
{
  return Change(ThePrintToFile, aToFile, WexIdAspectPrtPrintToFile);
}

OrkRefusal WexMdlPrinter::SetDocSize(int aSize)
{
  // The cast gives Change the field's own type, long: its T is deduced from field and value alike,
  // and an int would not match.
  return Change(TheDocSize, static_cast<decltype(TheDocSize)>(aSize), WexIdAspectPrtDocSize);
}

OrkRefusal WexMdlPrinter::SetDocOrient(int aOrientation)
{
  return Change(TheDocOrient, static_cast<decltype(TheDocOrient)>(aOrientation), WexIdAspectPrtDocOrient);
}
