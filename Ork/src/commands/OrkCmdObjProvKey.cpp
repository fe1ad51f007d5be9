/*
 * Defines the lookup key's destructor, which leaves the caller's word alone.
 */
#include "OrkCmdObjProvKey.h"

OrkCmdObjProvKey::~OrkCmdObjProvKey() = default;
