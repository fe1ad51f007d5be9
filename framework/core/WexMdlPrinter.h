// One set of printer settings: into a PostScript file or through a print
// command, on which paper and in which orientation.
#ifndef WEXMDLPRINTER_H
#define WEXMDLPRINTER_H

#include "JupPageHeads.h"
#include "OrkRefusal.h"
#include "WexModel.h"

// Printing into a file: the file written, named with its full path.
extern const WexId WexIdMsgPrintedToFile;

class JupDocument;
class WexMdlPrinterOrkHandle;

class WexMdlPrinter : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  WexMdlPrinter();
  void Attributes(OrkSaveDevice& aDevice) override;

  // The printer "__DefaultPrinter" of the setup database, created there when
  // missing and the database is writable; null otherwise. Needs a
  // transaction on the setup database.
  static void GetDefault(WexMdlPrinterOrkHandle& aOut);
  static void GetDefaultIn(OrkDatabase& aDatabase, WexMdlPrinterOrkHandle& aOut);

  // Prints a plain text as a PostScript document of this printer's paper,
  // each page that continues a run of columns under its header.
  bool PrintText(const OrkDString& aText, const JupPageHeads& aHeads = JupPageHeads());
  // Writes the finished document to the file or the command; false when the
  // output cannot be opened, a write fails, the file cannot be closed or the
  // command does not end successfully.
  bool Print(JupDocument& aDocument);
  // The status that says what a print did: the file written, named with its
  // full path, or the command run; or which of them failed.
  void Outcome(bool aPrinted, WexStatusWexHandle& aStatus);

  // Who may change a printer's settings, which every setter asks (the
  // print command runs through a shell for whoever prints): installed once
  // by the application; without one, everybody.
  using ChangeRule = OrkRefusal (*)(const WexMdlPrinter& aPrinter);
  static void SetChangeRule(ChangeRule aRule);
  OrkRefusal MayChange() const;

  // The texts are kept texts (OrkCheckKeptText). A refused setting changes
  // nothing.
  void GetPrintCmd(OrkDString& aOut) const { aOut = ThePrintCmd; }
  OrkRefusal SetPrintCmd(const OrkDString& aCommand);
  void GetFileName(OrkDString& aOut) const { aOut = TheFileName; }
  OrkRefusal SetFileName(const OrkDString& aFileName);
  bool GetPrintToFile() const { return ThePrintToFile; }
  OrkRefusal SetPrintToFile(bool aToFile);
  int GetDocSize() const { return TheDocSize; }
  OrkRefusal SetDocSize(int aSize);
  int GetDocOrient() const { return TheDocOrient; }
  OrkRefusal SetDocOrient(int aOrientation);
  bool IsValid() const { return true; }

private:
  bool PrintToFile(const OrkDString& aPostScript);
  bool PrintToCommand(const OrkDString& aPostScript);
  // Stores a setting the rule lets change: aValue into aField, then notify
  // its aspect and mark the printer changed.
  template <class T>
  OrkRefusal Change(T& aField, const T& aValue, const WexId& aAspect);
  // A text setting by the rule of kept text; a refused one changes nothing.
  OrkRefusal SetText(OrkDString& aField, const OrkDString& aValue, const WexId& aAspect);

  OrkDString ThePrintCmd;
  OrkDString TheFileName;
  bool ThePrintToFile;
  // Why the last print into the file failed, for its dialog; not stored.
  OrkDString TheFileFailure;
  long TheDocSize;
  long TheDocOrient;
};

ORK_DECLARE_HANDLE(WexMdlPrinter, WexModelOrkHandle);

#endif
