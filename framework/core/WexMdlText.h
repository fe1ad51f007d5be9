// A stored text: the X resource source, handed to the toolkit line by line
// as fallback resources.
#ifndef WEXMDLTEXT_H
#define WEXMDLTEXT_H

#include "WexModel.h"

class WexMdlText : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  WexMdlText();
  ~WexMdlText() override;
  // The line vector is owned: a copy would free it twice.
  WexMdlText(const WexMdlText&) = delete;
  WexMdlText& operator=(const WexMdlText&) = delete;
  void Attributes(OrkSaveDevice& aDevice) override;

  void SetText(const OrkDString& aText);
  void GetText(OrkDString& aOut) const { aOut = TheText; }
  // Takes the whole file (an input a user names) as the text; false (the
  // text kept), with the reason in aWhy, when the file cannot be read. An
  // empty file gives an empty text.
  bool ReadFile(const OrkDString& aPath, OrkDString& aWhy);
  int CountLines() const;
  // The line at aPosition, which moves past it; false at the end.
  bool NextLine(int& aPosition, OrkDString& aLine) const;
  // The lines as strings ending with a null entry; owned by the model.
  char** GetLines();
  void FreeLines();

private:
  OrkDString TheText;
  char** TheLines;
};

ORK_DECLARE_HANDLE(WexMdlText, WexModelOrkHandle);

#endif
