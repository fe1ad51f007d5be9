// One description source of the make list: the file and the time of its
// last successful compile, so that only changed sources are compiled again.
#ifndef WEXMDLSOURCEFILE_H
#define WEXMDLSOURCEFILE_H

#include "WexModel.h"
#include "WexTMdlTextFile.h"

#include "OrkDate.h"

class WexMdlSourceFile : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  void Attributes(OrkSaveDevice& aDevice) override;

  void SetFileName(const OrkDString& aFileName);
  void GetFileName(OrkDString& aOut) const { aOut = TheFileName; }
  bool Exists() const;
  // Changed since the last compile; a source never compiled counts as
  // changed, a file whose time cannot be read as unchanged.
  bool IsModified() const;
  void UpdateModifiedDate();
  // The file as a text-file model, made on the first call.
  void GetTextFile(WexTMdlTextFileWexHandle& aOut);

private:
  OrkDate TheModifiedDate;
  OrkDString TheFileName;
  WexTMdlTextFileWexHandle TheTextFile;
};

ORK_DECLARE_HANDLE(WexMdlSourceFile, WexModelOrkHandle);

#endif
