/*
 * Links a window's requests to the text-file model in TheFile, which does the loading, saving,
 * reverting and printing. The first GetText loads the file and sets TheLoaded; later ones read the
 * text the model holds. TheSaved is set by a successful save, cleared by the next change through
 * SetText, and decides how FileName words the path. For unsaved text, CanClose refuses,
 * SettleUnsaved asks the user and KeepUnsaved writes a copy without asking.
 */
#include "WexWrpTextFile.h"

#include "WexAppManager.h"
#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexStatus.h"
#include "WexToolHost.h"

#include "OrkAssert.h"
#include "OrkIof.h"
#include "OrkTransaction.h"

#include <filesystem>

WEX_PROVIDER(WexWrpTextFile)

WexWrpTextFile::WexWrpTextFile() : TheLoaded(false)
{
  WEX_CALLBACKS(WexWrpTextFile,
    WEX_ON("WexGetFileText", GetText),
    WEX_ON("WexSetFileText", SetText),
    WEX_ON("WexSaveFileText", SaveFile),
    WEX_ON("WexRevertFileText", RevertFile),
    WEX_ON("WexFileName", FileName),
    WEX_ON("WexFileExists", Exists),
    WEX_ON("WexFileReadAccess", ReadAccess),
    WEX_ON("WexFileNoReadAccess", NoReadAccess),
    WEX_ON("WexFileWriteAccess", WriteAccess),
    WEX_ON("WexFileNoWriteAccess", NoWriteAccess),
    WEX_ON("WexPrintTextFile", PrintFile),
    WEX_ON("WexValidPrinter", ValidPrinter));
}

void WexWrpTextFile::SetTModel(const WexHandle& aModel)
{
  OrkAssertText(aModel->IsOfType("WexTMdlTextFile"), "aModel->IsOfType( \"WexTMdlTextFile\")");
  TheFile = aModel;
  WexWrp::SetTModel(aModel);
}

bool WexWrpTextFile::CanClose(WexHandle& aStatus)
{
  // The base class decides only when there is nothing unsaved; otherwise its answer is not asked
  // for and the warning is returned.
  if (TheFile.IsNull() || !TheFile->IsModified())
    return WexWrp::CanClose(aStatus);
  CreateStatus(WexIdWrnFileNotSaved, aStatus);
  WexStatusWexHandle warning = aStatus;
  warning->SetSeverity(WexSeverity::Warning);
  return false;
}

namespace {
OrkDString FullPath(const OrkDString& aName)
{
  // An empty name stays empty, which lets FileName see that there is no path to word.
  if (aName.IsEmpty())
    return aName;
  std::error_code failed;
  // The overload with an error code reports a failure instead of throwing, and the name is then
  // used as given. In the directory /home/x, the name "a/../b.txt" becomes "/home/x/b.txt".
  std::filesystem::path full = std::filesystem::absolute(static_cast<const char*>(aName), failed);
  return failed ? aName : OrkDString(full.lexically_normal().c_str());
}

// A status of the text file with its name, made through the wrapper.
WexStatusWexHandle FileStatus(WexWrp& aWrapper, const WexId& aId, WexSeverity aSeverity, const OrkDString& aFile)
{
  WexHandle held;
  aWrapper.CreateStatus(aId, held);
  WexStatusWexHandle status = held;
  status->SetSeverity(aSeverity);
  status->AddParameter("FileName", aFile);
  return status;
}
} // namespace

bool WexWrpTextFile::SettleUnsaved()
{
  if (TheFile.IsNull() || !TheFile->IsModified() || !WexTools())
    return true;
  WexHandle question = FileStatus(*this, WexIdQueryFileNotSaved, WexSeverity::Warning, FullName());
  // Save, the default, keeps the text; Discard is a button of its own.
  WexQueryLabels labels(WexQueryOk::Keeps);
  labels.ok = "Save";
  labels.other = "Discard";
  WexQueryAnswer answer = WexQueryAnswer::Cancel;
  if (!WexTools()->AskChoice(question, labels, answer))
    return true;
  if (answer == WexQueryAnswer::Other) {
    TheFile->Revert();
    return true;
  }
  if (answer == WexQueryAnswer::Cancel)
    return false;
  // Discard and Cancel have returned by now, so the answer left is Save. Its result decides
  // whether the tool may go.
  WexStatusWexHandle status;
  if (TheFile->Save(status))
    return true;
  WexHandle shown = status, tool;
  GetWindowTool(tool);
  WexTools()->ShowStatus(shown, tool);
  return false;
}

void WexWrpTextFile::KeepUnsaved()
{
  if (TheFile.IsNull() || !TheFile->IsModified())
    return;
  OrkDString keptIn, reason, text;
  // KeepCopy's result selects the message, its severity and its parameter: the new file's path on
  // success, the reason on failure.
  bool kept = TheFile->KeepCopy(keptIn, reason);
  WexStatusWexHandle status = FileStatus(*this, kept ? WexIdInfoUnsavedKept : WexIdErrUnsavedNotKept,
                                         kept ? WexSeverity::Information : WexSeverity::Error, FullName());
  status->AddParameter(kept ? "KeptIn" : "Reason", kept ? FullPath(keptIn) : reason);
  {
    // The text is fetched inside a transaction on the setup database, and the block ends it before
    // the line is written out.
    OrkTransaction transaction(WexGetSetupDatabase());
    status->GetText(text);
  }
  // The log may be a window that is about to go: the line is printed too.
  if (kept)
    WexMessage("%s", static_cast<const char*>(text));
  else
    WexError("%s", static_cast<const char*>(text));
  OrkIofPrintf("%s\n", static_cast<const char*>(text));
  // This status is handed neither to the tool host nor to an argument block, so it is deleted here
  // once its text is copied.
  status.Delete();
}

bool WexWrpTextFile::IsBound() const
{
  if (TheFile.IsNull())
    WexError("The text-file tool has no text file.");
  return !TheFile.IsNull();
}

void WexWrpTextFile::GetText(WexCBArgs& aArgs)
{
  if (!IsBound())
    return;
  // Loading once matters because the text may be requested again after edits, and another Load
  // could replace them with the file's content.
  if (!TheLoaded) {
    TheFile->Load();
    TheLoaded = true;
  }
  OrkDString text;
  aArgs.SetValue(TheFile->GetText(text));
}

void WexWrpTextFile::SetText(WexCBArgs& aArgs)
{
  if (!IsBound())
    return;
  OrkDString text;
  aArgs.GetValue(text);
  TheFile->SetText(text);
  // The first real change after a save clears TheSaved and announces it, so that the window can
  // drop "Saved in". Further changes find the flag false and announce nothing.
  if (TheSaved && TheFile->IsModified()) {
    TheSaved = false;
    NotifyChanged(WexIdAspectTextFile);
  }
}

// The operation's bool result is not used: the caller learns the outcome from the status. The raw
// pointer is taken from the handle first because a member pointer is applied to the object itself.
void WexWrpTextFile::RunWithStatus(WexCBArgs& aArgs, bool (WexTMdlTextFile::*aOperation)(WexStatusWexHandle&))
{
  if (!IsBound())
    return;
  WexStatusWexHandle status;
  (TheFile.operator->()->*aOperation)(status);
  aArgs.SetStatus(status);
}

void WexWrpTextFile::SaveFile(WexCBArgs& aArgs)
{
  if (!IsBound())
    return;
  WexStatusWexHandle status;
  // Set first: the file name is asked again while the save is announced.
  TheSaved = true;
  // The assumed success is replaced by the real result, so a failed save leaves the flag false.
  TheSaved = TheFile->Save(status);
  aArgs.SetStatus(status);
}

void WexWrpTextFile::PrintFile(WexCBArgs& aArgs)
{
  RunWithStatus(aArgs, &WexTMdlTextFile::Print);
}

void WexWrpTextFile::RevertFile(WexCBArgs&)
{
  if (!IsBound())
    return;
  TheFile->Revert();
  // Marking the text as loaded keeps the next GetText from calling Load after the revert.
  TheLoaded = true;
  NotifyChanged(WexIdAspectInitialize);
}

OrkDString WexWrpTextFile::FullName() const
{
  OrkDString name;
  // TheFile is used without a test here, so callers must have checked that a model is bound.
  return FullPath(TheFile->GetFileName(name));
}

void WexWrpTextFile::FileName(WexCBArgs& aArgs)
{
  if (!IsBound())
    return;
  OrkDString text = FullName();
  // Format writes into text while reading its argument, so the path is passed as a temporary copy
  // that lasts until the statement ends.
  if (!text.IsEmpty() && TheSaved)
    text.Format("Saved in %s", static_cast<const char*>(OrkDString(text)));
  aArgs.SetValue(text);
}

void WexWrpTextFile::AnswerTest(WexCBArgs& aArgs, bool (WexTMdlTextFile::*aTest)() const, bool aNegate)
{
  // Comparing with aNegate inverts the result when it is true. With read access, ReadAccess
  // computes true != false and answers true, while NoReadAccess computes true != true and answers
  // false.
  if (IsBound())
    aArgs.SetBoolValue((TheFile.operator->()->*aTest)() != aNegate);
}

void WexWrpTextFile::Exists(WexCBArgs& aArgs)
{
  AnswerTest(aArgs, &WexTMdlTextFile::FileExists, false);
}

void WexWrpTextFile::ReadAccess(WexCBArgs& aArgs)
{
  AnswerTest(aArgs, &WexTMdlTextFile::HasReadAccess, false);
}

void WexWrpTextFile::NoReadAccess(WexCBArgs& aArgs)
{
  AnswerTest(aArgs, &WexTMdlTextFile::HasReadAccess, true);
}

void WexWrpTextFile::WriteAccess(WexCBArgs& aArgs)
{
  AnswerTest(aArgs, &WexTMdlTextFile::HasWriteAccess, false);
}

void WexWrpTextFile::NoWriteAccess(WexCBArgs& aArgs)
{
  AnswerTest(aArgs, &WexTMdlTextFile::HasWriteAccess, true);
}

void WexWrpTextFile::ValidPrinter(WexCBArgs& aArgs)
{
  if (IsBound())
    aArgs.SetBoolValue(TheFile->HasValidPrinter());
}
