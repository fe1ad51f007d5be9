#include "WexMdlSourceFile.h"

#include "OrkFileDescr.h"
#include "OrkPersProvider.h"
#include "OrkSaveDevice.h"

ORK_STORED_CLASS(WexMdlSourceFile, WexModel);

namespace {
// The stored form of a date nested in a record.
class StoredDate : public OrkPersistent
{
public:
  explicit StoredDate(OrkDate& aDate) : TheDate(aDate) {}
  void Attributes(OrkSaveDevice& aDevice) override
  {
    aDevice.BeginClass("OrkDate");
    OrkPersistent::Attributes(aDevice);
    short version = 0;
    aDevice.Attribute("_theVersion", version);
    long time = TheDate.GetTime();
    aDevice.Attribute("TheDate", time);
    if (aDevice.IsRestore())
      TheDate.SetTime(time);
    aDevice.EndClass();
  }

private:
  OrkDate& TheDate;
};

OrkFileDescr Describe(const OrkDString& aFileName)
{
  OrkFileDescr file;
  file.SetFileName(aFileName);
  return file;
}
} // namespace

void WexMdlSourceFile::Attributes(OrkSaveDevice& aDevice)
{
  aDevice.BeginClass("WexMdlSourceFile");
  WexModel::Attributes(aDevice);
  short version = 0;
  aDevice.Attribute("_theVersion", version);
  StoredDate date(TheModifiedDate);
  aDevice.Attribute("TheModifiedDate", date);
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
  return Describe(TheFileName).Exists();
}

bool WexMdlSourceFile::IsModified() const
{
  if (!TheModifiedDate.IsSet())
    return true;
  OrkDate fileTime;
  return Describe(TheFileName).ModificationTime(fileTime) && fileTime > TheModifiedDate;
}

void WexMdlSourceFile::UpdateModifiedDate()
{
  if (!Exists())
    return;
  Describe(TheFileName).ModificationTime(TheModifiedDate);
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
