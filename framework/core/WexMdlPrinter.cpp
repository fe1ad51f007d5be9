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
#include "QamRestoreStream.h"
#include "QamSaveStream.h"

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

bool WexMdlPrinter::PrintText(const OrkDString& aText)
{
  JupDocument document(TheDocSize, TheDocOrient, nullptr, nullptr);
  JupAsciiDoc text;
  text.Add(aText);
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
  bool written = pipe.Write(aPostScript);
  // A command that fails (or ends before reading all) has not printed.
  return pipe.CloseAndWait() && written;
}

void WexMdlPrinter::Outcome(bool aPrinted, WexStatusWexHandle& aStatus)
{
  if (ThePrintToFile) {
    CreateStatus(aPrinted ? WexIdMsgPrintedToFile : WexIdErrCannotSaveFile, aStatus);
    std::error_code error;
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

void WexMdlPrinter::Changed(const WexId& aAspect)
{
  NotifyChanged(aAspect);
  Update();
}

OrkRefusal WexMdlPrinter::SetText(OrkDString& aField, const OrkDString& aValue, const WexId& aAspect)
{
  OrkRefusal kept = OrkCheckKeptText(aValue, OrkTextKind::Line);
  if (kept.IsOk()) {
    aField = aValue;
    Changed(aAspect);
  }
  return kept;
}

OrkRefusal WexMdlPrinter::SetPrintCmd(const OrkDString& aCommand)
{
  return SetText(ThePrintCmd, aCommand, WexIdAspectPrtCmd);
}

OrkRefusal WexMdlPrinter::SetFileName(const OrkDString& aFileName)
{
  return SetText(TheFileName, aFileName, WexIdAspectPrtFile);
}

void WexMdlPrinter::Dump(QamSaveStream& aStream) const
{
  aStream.Add("PrintCmd", ThePrintCmd);
  aStream.Add("FileName", TheFileName);
  aStream.Add("PrintToFile", ThePrintToFile ? 1 : 0);
  aStream.Add("DocSize", static_cast<int>(TheDocSize));
  aStream.Add("DocOrient", static_cast<int>(TheDocOrient));
}

OrkRefusal WexMdlPrinter::Load(QamRestoreStream& aStream)
{
  int numbers[] = {ThePrintToFile ? 1 : 0, static_cast<int>(TheDocSize), static_cast<int>(TheDocOrient)};
  const char* const names[] = {"PrintToFile", "DocSize", "DocOrient"};
  for (int i = 0; i < 3; i++) {
    if (aStream.Has(names[i]) && !aStream.Get(names[i], numbers[i]))
      return OrkRefusal::Format("%s is not a whole number.", names[i]);
  }
  OrkDString command = ThePrintCmd, file = TheFileName;
  aStream.Get("PrintCmd", command);
  aStream.Get("FileName", file);
  for (const OrkDString* text : {&command, &file}) {
    OrkRefusal kept = OrkCheckKeptText(*text, OrkTextKind::Line);
    if (kept.IsRefused())
      return OrkRefusal::Format("%s: %s", text == &command ? "PrintCmd" : "FileName",
                                static_cast<const char*>(kept.Text()));
  }
  SetPrintCmd(command);
  SetFileName(file);
  SetPrintToFile(numbers[0] != 0);
  SetDocSize(numbers[1]);
  SetDocOrient(numbers[2]);
  return OrkRefusal();
}

void WexMdlPrinter::SetPrintToFile(bool aToFile)
{
  ThePrintToFile = aToFile;
  Changed(WexIdAspectPrtPrintToFile);
}

void WexMdlPrinter::SetDocSize(int aSize)
{
  TheDocSize = aSize;
  Changed(WexIdAspectPrtDocSize);
}

void WexMdlPrinter::SetDocOrient(int aOrientation)
{
  TheDocOrient = aOrientation;
  Changed(WexIdAspectPrtDocOrient);
}
