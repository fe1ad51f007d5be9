#include "WexTMdlTextFile.h"

#include "WexAppManager.h"
#include "WexIdDefs.h"
#include "WexProvider.h"
#include "WexTransaction.h"

#include "OrkFileDescr.h"
#include "OrkInStream.h"
#include "OrkOutStream.h"

#include <cstdarg>

WEX_PROVIDER(WexTMdlTextFile)

namespace {
OrkFileDescr Describe(const OrkDString& aFileName)
{
  OrkFileDescr file;
  file.SetFileName(aFileName);
  return file;
}
} // namespace

WexTMdlTextFile::WexTMdlTextFile() : TheReadFromFile(true), TheModified(false) {}

OrkDString& WexTMdlTextFile::GetFileName(OrkDString& aOut) const
{
  aOut = TheFileName;
  return aOut;
}

void WexTMdlTextFile::SetNewFileName(const OrkDString& aFileName)
{
  SetFileName(aFileName);
  TheReadFromFile = false;
}

OrkDString& WexTMdlTextFile::GetText(OrkDString& aOut) const
{
  aOut = TheText;
  return aOut;
}

void WexTMdlTextFile::SetText(const OrkDString& aText)
{
  if (!TheModified && aText != TheText)
    TheModified = true;
  TheText = aText;
}

void WexTMdlTextFile::AppendFormatted(const char* aFormat, ...)
{
  va_list args;
  va_start(args, aFormat);
  TheText.AppendVFormat(aFormat, args);
  va_end(args);
  TheModified = true;
}

bool WexTMdlTextFile::FileExists() const
{
  return Describe(TheFileName).Exists();
}

bool WexTMdlTextFile::HasReadAccess() const
{
  return Describe(TheFileName).IsReadable() && TheReadFromFile;
}

bool WexTMdlTextFile::HasWriteAccess() const
{
  OrkFileDescr file = Describe(TheFileName);
  return !file.Exists() || file.IsWritable();
}

bool WexTMdlTextFile::Load()
{
  // A directory opens like a file but has no lines: loading it would only
  // throw the text away.
  if (!HasReadAccess() || Describe(TheFileName).IsDirectory())
    return false;
  OrkInStream in;
  // The text goes only once the file is open: a file that vanished keeps it.
  if (!in.Open(TheFileName))
    return false;
  TheText = "";
  TheModified = false;
  OrkDString line;
  while (in.ReadLine()) {
    in.GetLine(line);
    TheText += line;
    TheText += "\n";
  }
  return true;
}

void WexTMdlTextFile::FileError(const WexId& aId, WexStatusWexHandle& aStatus)
{
  CreateStatus(aId, aStatus);
  aStatus->SetSeverity(3);
  aStatus->AddParameter("FileName", TheFileName);
}

bool WexTMdlTextFile::Save(WexStatusWexHandle& aStatus)
{
  OrkOutStream out;
  if (!out.Open(TheFileName)) {
    FileError(WexIdErrCannotOpenFile, aStatus);
    return false;
  }
  out.Put(TheText);
  // A write that failed on the way (a full disk) shows at the close.
  if (!out.Close()) {
    FileError(WexIdErrCannotOpenFile, aStatus);
    return false;
  }
  TheModified = false;
  TheReadFromFile = true;
  NotifyChanged(WexIdAspectTextFile);
  return true;
}

void WexTMdlTextFile::AttachDefaultPrinter()
{
  if (!ThePrinter.IsNull() || !WexAppMgr)
    return;
  WexTransaction transaction(WexGetSetupDatabase());
  WexAppMgr->GetDefaultPrinter(ThePrinter);
}

bool WexTMdlTextFile::HasValidPrinter()
{
  AttachDefaultPrinter();
  if (ThePrinter.IsNull())
    return false;
  WexTransaction transaction(ThePrinter.Database());
  return ThePrinter->IsValid();
}

bool WexTMdlTextFile::Print(WexStatusWexHandle& aStatus)
{
  AttachDefaultPrinter();
  if (!HasValidPrinter()) {
    CreateStatus(WexIdErrNoValidPrinter, aStatus);
    aStatus->SetSeverity(3);
    return false;
  }
  WexTransaction transaction(ThePrinter.Database());
  bool printed = ThePrinter->PrintText(TheText);
  CreateStatus(printed ? WexIdMsgFileSpooled : WexIdErrCannotPrintFile, aStatus);
  aStatus->SetSeverity(printed ? 1 : 3);
  return false;
}
