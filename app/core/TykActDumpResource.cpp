/*
 * Writes a resource as plain entries inside a block of its own. The block carries no text, so the
 * ResourceId entry alone tells whose resource it is. WriteResource expects the block to be open
 * already.
 */
#include "TykActDumpResource.h"

#include "QamSaveStream.h"
#include "TykMdlResource.h"

TykActDumpResource::TykActDumpResource() : TykActDump("TykActDumpResource", "TykMdlResource") {}

TykActDumpResource::~TykActDumpResource() {}

void TykActDumpResource::Write(OrkHandle& aObj)
{
  TykMdlResourceOrkHandle resource = aObj;
  TheStream->BeginBlock("TykMdlResource");
  WriteResource(*TheStream, resource);
  TheStream->EndBlock();
}

void TykActDumpResource::WriteResource(QamSaveStream& aStream, TykMdlResourceOrkHandle& aResource)
{
  OrkDString id;
  aResource->ResourceId(id);
  aStream.Add("ResourceId", id);
  aStream.Add("NormalRate", aResource->NormalRate());
  aStream.Add("OvertimeRate", aResource->OvertimeRate());
  aStream.Add("ClosedFlag", aResource->ClosedFlag() ? 1 : 0);
}
