// The text-file tool: shows, edits, saves, reverts and prints the text of a
// text-file model, and keeps the tool open while the text is unsaved.
#ifndef WEXWRPTEXTFILE_H
#define WEXWRPTEXTFILE_H

#include "WexTMdlTextFile.h"
#include "WexWrp.h"

class WexWrpTextFile : public WexWrp
{
public:
  WexWrpTextFile();
  WEX_TYPE_NAMES(WexWrpTextFile, WexWrp)

  // The model must be a WexTMdlTextFile.
  void SetTModel(const WexHandle& aModel) override;
  // False, with the warning in the status, while the text is unsaved.
  bool CanClose(WexHandle& aStatus) override;
  // An unsaved text asks Save, Discard or Cancel. Save stores it and lets
  // the tool go, or shows why it could not and keeps the tool; Discard
  // goes back to the file, or to the report as made; Cancel keeps the
  // tool with the edits. Without a display to ask on it agrees, and
  // CanClose refuses with the warning.
  bool SettleUnsaved() override;
  // An unsaved text is written into a new file beside its own
  // (WexTMdlTextFile::KeepCopy), with a line naming it.
  void KeepUnsaved() override;

  void GetText(WexCBArgs& aArgs);
  void SetText(WexCBArgs& aArgs);
  void SaveFile(WexCBArgs& aArgs);
  void RevertFile(WexCBArgs& aArgs);
  // The file's full path; after a Save, until the next edit, "Saved in"
  // and the path, so that the window confirms where the text went.
  void FileName(WexCBArgs& aArgs);
  void Exists(WexCBArgs& aArgs);
  void ReadAccess(WexCBArgs& aArgs);
  void NoReadAccess(WexCBArgs& aArgs);
  void WriteAccess(WexCBArgs& aArgs);
  void NoWriteAccess(WexCBArgs& aArgs);
  void PrintFile(WexCBArgs& aArgs);
  void ValidPrinter(WexCBArgs& aArgs);

private:
  // The file's name as a full path, as the window shows it.
  OrkDString FullName() const;
  // False, logged, while no model is bound.
  bool IsBound() const;
  void AnswerTest(WexCBArgs& aArgs, bool (WexTMdlTextFile::*aTest)() const, bool aNegate);
  // The model's operation's status handed back in the block.
  void RunWithStatus(WexCBArgs& aArgs, bool (WexTMdlTextFile::*aOperation)(WexStatusWexHandle&));

  WexTMdlTextFileWexHandle TheFile;
  bool TheLoaded;
  bool TheSaved = false;
};

WEX_DECLARE_HANDLE(WexWrpTextFile, WexWrpWexHandle);

#endif
