#include "OrkSaveDevice.h"

#include "OrkAssert.h"

OrkSaveDevice::OrkSaveDevice() : TheStorage(nullptr), TheDatabase(nullptr) {}

OrkSaveDevice::~OrkSaveDevice() {}

int OrkSaveDevice::RecordSize(OrkHandle&)
{
  return -1;
}

int OrkSaveDevice::RecordSize(OrkDbgHandle&)
{
  return -1;
}

bool OrkSaveDevice::Save(OrkDbgHandle&)
{
  OrkAssert_Failed("OrkSaveDevice::Save not implemented...", __FILE__, __LINE__, __PRETTY_FUNCTION__);
}

bool OrkSaveDevice::Restore(OrkDbgHandle&, char*)
{
  OrkAssert_Failed("OrkSaveDevice::Restore not implemented...", __FILE__, __LINE__, __PRETTY_FUNCTION__);
}

OrkDynBuffer* OrkSaveDevice::Buffer()
{
  return nullptr;
}

OrkRecordPart* OrkSaveDevice::PartBeingRead()
{
  return nullptr;
}
