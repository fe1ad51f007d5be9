#include "WexTMdlTextFile.h"

#include "WexAppManager.h"
#include "WexIdDefs.h"
#include "WexProvider.h"

#include "OrkFileDescr.h"
#include "OrkFiles.h"
#include "OrkInStream.h"
#include "OrkTransaction.h"

#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <string>

WEX_PROVIDER(WexTMdlTextFile)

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

void WexTMdlTextFile::SetGeneratedText(const OrkDString& aText, const JupPageHeads& aHeads)
{
  TheHeads = aHeads;
  TheHeadedText = aText;
  TheText = aText;
  TheOriginal = aText;
  TheModified = false;
}

void WexTMdlTextFile::Revert()
{
  if (!Load())
    TheText = TheOriginal;
  TheModified = false;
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
  return OrkFileDescr::Of(TheFileName).Exists();
}

bool WexTMdlTextFile::HasReadAccess() const
{
  return OrkFileDescr::Of(TheFileName).IsReadable() && TheReadFromFile;
}

// Save asks the file system and shows its reason: the button is not greyed
// on a guess.
bool WexTMdlTextFile::HasWriteAccess() const
{
  return !TheFileName.IsEmpty();
}

bool WexTMdlTextFile::Load()
{
  // Only a regular file is read (a directory has no lines, a FIFO would
  // stall the window), and the text goes only once it is open: a file that
  // vanished keeps it.
  OrkInStream in;
  if (!HasReadAccess() || !in.Open(TheFileName))
    return false;
  TheText = "";
  TheModified = false;
  OrkDString line;
  while (in.ReadLine()) {
    in.GetLine(line);
    TheText += line;
    TheText += "\n";
  }
  TheOriginal = TheText;
  return true;
}

void WexTMdlTextFile::FileError(const WexId& aId, WexStatusWexHandle& aStatus)
{
  CreateStatus(aId, aStatus);
  aStatus->SetSeverity(WexSeverity::Error);
  aStatus->AddParameter("FileName", TheFileName);
}

// The text goes into a new file beside the old one, which it replaces only
// once it is whole and on the disk (OrkWriteWhole): a failed write never
// leaves the old file truncated, and the file system, not a guess, says
// whether the file may be written. A new file is private to the user, as
// dumps and exports are.
bool WexTMdlTextFile::Save(WexStatusWexHandle& aStatus)
{
  OrkDString why = strerror(ENOENT);
  if (TheFileName.IsEmpty() ||
      OrkWriteWholeOutput(TheFileName, TheText, TheText.Length(), OrkWholeFilePlace::Replace, why) != 0) {
    FileError(WexIdErrCannotSaveFile, aStatus);
    aStatus->AddParameter("Reason", why);
    return false;
  }
  TheModified = false;
  TheOriginal = TheText;
  TheReadFromFile = true;
  NotifyChanged(WexIdAspectTextFile);
  return true;
}

bool WexTMdlTextFile::KeepCopy(OrkDString& aKeptIn, OrkDString& aReason) const
{
  const int MostCopies = 9;
  int failure = TheFileName.IsEmpty() ? ENOENT : EEXIST;
  aReason = strerror(failure);
  for (int copy = 1; copy <= MostCopies && failure == EEXIST; copy++) {
    std::string name = std::string(TheFileName) + ".unsaved" + (copy > 1 ? "." + std::to_string(copy) : "");
    failure = OrkWriteWholeOutput(name.c_str(), TheText, TheText.Length(), OrkWholeFilePlace::NewOnly, aReason);
    if (failure == 0) {
      aKeptIn = name.c_str();
      return true;
    }
  }
  return false;
}

void WexTMdlTextFile::AttachDefaultPrinter()
{
  if (!ThePrinter.IsNull() || !WexAppMgr)
    return;
  OrkTransaction transaction(WexGetSetupDatabase());
  WexAppMgr->GetDefaultPrinter(ThePrinter);
  // A printer made now is kept: the handle outlives the transaction.
  if (!transaction.Commit())
    ThePrinter.Release();
}

bool WexTMdlTextFile::HasValidPrinter()
{
  AttachDefaultPrinter();
  if (ThePrinter.IsNull())
    return false;
  OrkTransaction transaction(ThePrinter.Database());
  return ThePrinter->IsValid();
}

bool WexTMdlTextFile::Print(WexStatusWexHandle& aStatus)
{
  AttachDefaultPrinter();
  if (!HasValidPrinter()) {
    CreateStatus(WexIdErrNoValidPrinter, aStatus);
    aStatus->SetSeverity(WexSeverity::Error);
    return false;
  }
  OrkTransaction transaction(ThePrinter.Database());
  // An edited text's lines are no longer where the headers know them.
  JupPageHeads heads = TheText == TheHeadedText ? TheHeads : JupPageHeads();
  ThePrinter->Outcome(ThePrinter->PrintText(TheText, heads), aStatus);
  return false;
}
