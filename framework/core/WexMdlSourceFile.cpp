/*
 * Decides whether a source needs compiling by comparing the file's modification time with the one
 * UpdateModifiedDate stored. Without a stored time IsModified answers true before it looks at the
 * file. GetTextFile keeps the model it makes and hands out the same one on later calls.
 */
#include "WexMdlSourceFile.h"

#include "OrkFileDescr.h"
#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexMdlSourceFile, WexModel);

void WexMdlSourceFile::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexMdlSourceFile");
  WexModel::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  aDevice.Attribute("TheModifiedDate", TheModifiedDate);
  aDevice.Attribute("TheFileName", TheFileName);
  aDevice.EndClass();
}

void WexMdlSourceFile::SetFileName(const OrkDString& aFileName)
{
  TheFileName = aFileName;
  Update();
}

bool WexMdlSourceFile::Exists() const
{
  return OrkFileDescr::Of(TheFileName).Exists();
}

bool WexMdlSourceFile::IsModified() const
{
  if (!TheModifiedDate.IsSet())
    return true;
  OrkDate fileTime;
  // Strictly later: a file whose time equals the stored one counts as unchanged.
  return OrkFileDescr::Of(TheFileName).ModificationTime(fileTime) && fileTime > TheModifiedDate;
}

void WexMdlSourceFile::UpdateModifiedDate()
{
  if (!Exists())
    return;
  OrkFileDescr::Of(TheFileName).ModificationTime(TheModifiedDate);
  Update();
}

void WexMdlSourceFile::GetTextFile(WexTMdlTextFileWexHandle& aOut)
{
  if (TheTextFile.IsNull()) {
    TheTextFile.Create();
    TheTextFile->SetFileName(TheFileName);
  }
  aOut = TheTextFile;
}
