#include "TykActDumpResource.h"

#include "QamSaveStream.h"
#include "TykMdlResource.h"

TykActDumpResource::TykActDumpResource() : TykActDump("TykActDumpResource", "TykMdlResource") {}

TykActDumpResource::~TykActDumpResource() {}

void TykActDumpResource::Write(OrkHandle& aObj)
{
  TykMdlResourceOrkHandle resource = aObj;
  TheStream->BeginBlock("TykMdlResource");
  resource->Dump(*TheStream);
  TheStream->EndBlock();
}
