/*
 * Offers each provider to the command registry while its base part is constructed.
 */
#include "OrkCmdProvider.h"

#include "OrkCmdObjProv.h"

OrkCmdProvider::OrkCmdProvider()
{
  // Only the pointer can be used at this point: Name() is pure until the derived constructor runs.
  OrkCmdObjProv_Add(this);
}

OrkCmdProvider::~OrkCmdProvider() = default;
