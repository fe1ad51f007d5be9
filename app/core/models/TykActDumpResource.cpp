/*
 * Wraps the resource's own dump in a block that, unlike a person's or a project's, is given no
 * text.
 */
#include "TykActDumpResource.h"

#include "TykDumpFormat.h"
#include "TykMdlResource.h"

TykActDumpResource::TykActDumpResource() : TykActDump("TykActDumpResource", "TykMdlResource") {}

TykActDumpResource::~TykActDumpResource() {}

void TykActDumpResource::Write(OrkHandle& aObj)
{
  TykMdlResourceOrkHandle resource = aObj;
  TykDumpFormat::Begin(*TheStream, TykDumpRow::Resource);
  resource->Dump(*TheStream);
  TykDumpFormat::End(*TheStream);
}
