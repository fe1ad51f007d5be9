/*
 * Gives the root class its defaults: empty Construct and Destruct hooks, the end of the IsOfType
 * chain, and an Attributes that visits an empty frame.
 */
#include "OrkPersistent.h"

#include "OrkHot.h"
#include "OrkSaveDevice.h"

#include <cstring>

OrkPersistent::~OrkPersistent() {}

void OrkPersistent::Construct() {}

void OrkPersistent::Destruct() {}

const char* OrkPersistent::ClassName() const
{
  return "OrkPersistent";
}

bool OrkPersistent::IsOfType(const char* aName) const
{
  return TypeEqual(aName, "OrkPersistent");
}

ORK_HOT void OrkPersistent::Attributes(OrkSaveDevice& aDevice)
{
  Fields(aDevice);
}
