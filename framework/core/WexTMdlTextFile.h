// The model behind the text-file tool: a text with the file it comes from or
// goes to, which it loads, saves and prints.
#ifndef WEXTMDLTEXTFILE_H
#define WEXTMDLTEXTFILE_H

#include "JupPageHeads.h"
#include "WexMdlPrinter.h"
#include "WexTModel.h"

class WexTMdlTextFile : public WexTModel
{
public:
  WexTMdlTextFile();
  WEX_TYPE_NAMES(WexTMdlTextFile, WexTModel)

  void SetFileName(const OrkDString& aFileName) { TheFileName = aFileName; }
  OrkDString& GetFileName(OrkDString& aOut) const;
  // A name for a text that does not come from that file.
  void SetNewFileName(const OrkDString& aFileName);
  void SetPrinter(const OrkHandle& aPrinter) { ThePrinter = aPrinter; }
  OrkDString& GetText(OrkDString& aOut) const;
  void SetText(const OrkDString& aText);
  // The text the program made (a report): not an edit, and what Revert
  // goes back to while the file is not read. Its column headers start
  // every printed page again while the text is as made.
  void SetGeneratedText(const OrkDString& aText, const JupPageHeads& aHeads = JupPageHeads());
  void AppendFormatted(const char* aFormat, ...) ORK_PRINTF(2, 3);
  bool IsModified() const { return TheModified; }

  bool FileExists() const;
  bool HasReadAccess() const;
  // Whether Save may be tried: there is a file name. Only the Save asks the
  // file system whether the file may be written.
  bool HasWriteAccess() const;

  // Reads the file's lines as the text; false (the text kept) when it cannot.
  bool Load();
  // Writes the text to the file, an output under the file module's rules
  // (OrkWriteWholeOutput): whole or not at all, never over a file the user
  // made read-only nor over what another login put at the name in a folder
  // everybody writes to. On failure the status says why and the text and
  // its modified flag stay as they were.
  bool Save(WexStatusWexHandle& aStatus);
  // Writes the text into a new file beside the file, never over one that
  // exists: the file's name with ".unsaved", or with ".unsaved.2" up to
  // ".unsaved.9" when that is taken. For an end with nobody to ask about
  // the edits. The name written, or the system's reason why none was.
  bool KeepCopy(OrkDString& aKeptIn, OrkDString& aReason) const;
  // Drops the edits: the file is read again when it can be, otherwise the
  // text goes back to what was last loaded, saved or generated.
  void Revert();
  // Prints through the printer; always false, the status tells the outcome.
  bool Print(WexStatusWexHandle& aStatus);
  void AttachDefaultPrinter();
  bool HasValidPrinter();

private:
  void FileError(const WexId& aId, WexStatusWexHandle& aStatus);

  OrkDString TheFileName;
  OrkDString TheText;
  OrkDString TheOriginal;
  bool TheReadFromFile;
  bool TheModified;
  WexMdlPrinterOrkHandle ThePrinter;
  // The headers and the text whose lines they know.
  JupPageHeads TheHeads;
  OrkDString TheHeadedText;
};

WEX_DECLARE_HANDLE(WexTMdlTextFile, WexTModelWexHandle);

#endif
