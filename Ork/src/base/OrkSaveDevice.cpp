#include "OrkSaveDevice.h"

OrkSaveDevice::~OrkSaveDevice() {}

OrkDynBuffer* OrkSaveDevice::Buffer()
{
  return nullptr;
}
