#include "WexWrpTextFile.h"

#include "WexCBArgs.h"
#include "WexCallback.h"
#include "WexIdDefs.h"
#include "WexMonitor.h"
#include "WexProvider.h"
#include "WexStatus.h"

#include "OrkAssert.h"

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
  if (TheFile.IsNull() || !TheFile->IsModified())
    return WexWrp::CanClose(aStatus);
  CreateStatus(WexIdWrnFileNotSaved, aStatus);
  WexStatusWexHandle warning = aStatus;
  warning->SetSeverity(WexSeverity::Warning);
  return false;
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
  if (TheSaved && TheFile->IsModified()) {
    TheSaved = false;
    NotifyChanged(WexIdAspectTextFile);
  }
}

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
  TheLoaded = true;
  NotifyChanged(WexIdAspectInitialize);
}

void WexWrpTextFile::FileName(WexCBArgs& aArgs)
{
  if (!IsBound())
    return;
  OrkDString name;
  TheFile->GetFileName(name);
  if (name.IsEmpty()) {
    aArgs.SetValue(name);
    return;
  }
  std::error_code failed;
  std::filesystem::path full = std::filesystem::absolute(static_cast<const char*>(name), failed);
  OrkDString text = failed ? name : OrkDString(full.lexically_normal().c_str());
  if (TheSaved)
    text.Format("Saved in %s", static_cast<const char*>(OrkDString(text)));
  aArgs.SetValue(text);
}

void WexWrpTextFile::AnswerTest(WexCBArgs& aArgs, bool (WexTMdlTextFile::*aTest)() const, bool aNegate)
{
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
