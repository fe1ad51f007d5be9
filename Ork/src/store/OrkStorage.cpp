/*
 * Fallbacks for storage operations that a derived class does not override. Most report the
 * omission through OrkError or OrkWarning and return a fixed value.
 */
#include "OrkStorage.h"

#include "OrkMonitor.h"

OrkStorage::~OrkStorage() {}

void OrkStorage::SetMasterObj(long)
{
  OrkError("OrkStorage::SetMasterObj not redefined...");
}

long OrkStorage::MasterObj()
{
  OrkError("OrkStorage::MasterObj not redefined...");
  return 0;
}

bool OrkStorage::Close()
{
  OrkWarning("OrkStorage::Close( ) not redefined...");
  return true;
}

bool OrkStorage::Abort()
{
  OrkWarning("OrkStorage::Abort not redefined...");
  return true;
}

bool OrkStorage::IsOpen()
{
  OrkWarning("OrkStorage::IsOpen not redefined...");
  return false;
}

// Transactions are refused without a message, so the false result is the caller's only sign.
bool OrkStorage::StartTransaction()
{
  return false;
}

bool OrkStorage::CommitTransaction()
{
  return false;
}
