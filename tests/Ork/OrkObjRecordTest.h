// Writes a persistent value as a record of its own and reads it back: the
// record bytes of a value without a database file.
#ifndef ORKOBJRECORDTEST_H
#define ORKOBJRECORDTEST_H

#include "OrkDynBuffer.h"
#include "OrkFileSave.h"
#include "OrkPersistent.h"

#include <string>

// The record of aValue; aBack is restored from it.
inline std::string OrkTestRoundTrip(OrkPersistent& aValue, OrkPersistent& aBack, OrkDatabase* aDatabase = nullptr)
{
  OrkFileSave device;
  device.SetDatabase(aDatabase);
  device.SetSave();
  aValue.Attributes(device);
  const OrkDynBuffer& written = *device.Buffer();
  std::string bytes(reinterpret_cast<const char*>(written.Data()), written.Size());
  device.SetRestore();
  device.Buffer()->Append(bytes.data(), static_cast<int>(bytes.size()));
  device.Buffer()->SetPos(0);
  aBack.Attributes(device);
  return bytes;
}

#endif
