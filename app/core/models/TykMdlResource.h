// Admits one person to one project, with the person's hourly rates there and
// a flag that closes the project for the person.
#ifndef TYKMDLRESOURCE_H
#define TYKMDLRESOURCE_H

#include "OrkRefusal.h"
#include "WexModel.h"

ORK_DECLARE_HANDLE(TykMdlResource, WexModelOrkHandle);
class QamRestoreStream;
class QamSaveStream;
class TykMdlPersonOrkHandle;
class TykMdlProjectOrkHandle;

class TykMdlResource : public WexModel
{
  ORK_PERSISTENT_DECLARE;

public:
  TykMdlResource();
  ~TykMdlResource() override;
  void Attributes(OrkSaveDevice& aDevice) override;

  // Links project and person; false when the person is admitted already,
  // or the project or the person has as many resources as it can hold.
  bool Link(TykMdlProjectOrkHandle& aProject, TykMdlPersonOrkHandle& aPerson);
  // The login of the resource's person; empty without person.
  void ResourceId(OrkDString& aOut);
  bool Person(TykMdlPersonOrkHandle& aOut);
  bool Project(TykMdlProjectOrkHandle& aOut);
  // The setters ask the projects' rule (TykMdlProject::MayChange); a
  // refused change changes nothing.
  int NormalRate() const { return TheNormalRate; }
  OrkRefusal SetNormalRate(int aValue);
  int OvertimeRate() const { return TheOvertimeRate; }
  OrkRefusal SetOvertimeRate(int aValue);
  bool ClosedFlag() const { return TheClosedFlag; }
  OrkRefusal SetClosedFlag(bool aValue);

  // The four entries of the resource's block in a dump, always.
  void Dump(QamSaveStream& aStream);
  // Whether the current resource block can be taken: refused, naming the
  // entry, when one is no whole number (as the resource editor's fields
  // refuse one).
  static OrkRefusal CheckBlock(QamRestoreStream& aStream);
  // Takes the rates and the closed flag of a resource block CheckBlock
  // took; an entry the block leaves out keeps its value.
  void Load(QamRestoreStream& aStream);

private:
  void NotifyProjectsOpenChanged();

  int TheNormalRate;
  int TheOvertimeRate;
  bool TheClosedFlag;
};

#endif
