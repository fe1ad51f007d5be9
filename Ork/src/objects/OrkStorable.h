// A persistent object with a record of its own in a database: it knows its
// address, its database, whether it changed since it was last written, and
// its neighbours in the master object's chain of all stored objects.
#ifndef ORKSTORABLE_H
#define ORKSTORABLE_H

#include "OrkHandle.h"
#include "OrkPersistent.h"

class OrkMasterObject;

class OrkStorable : public OrkPersistent
{
  ORK_PERSISTENT_DECLARE;

public:
  OrkStorable();

  // Points the handle at this object, which must have been stored.
  void This(OrkHandle& aHandle);
  // Marks the object changed: the outermost commit writes it back.
  void Update();
  void ClearUpdate() { TheUpdated = false; }
  bool IsUpdated() const { return TheUpdated; }
  long Address() const { return TheAddress; }
  OrkDatabase* Database() const { return TheDatabase; }
  void SetStore(long aAddress, OrkDatabase* aDatabase);
  void Attributes(OrkSaveDevice& aDevice) override;
  // The stored fields, visited by any device or by the data file's device
  // when it reads (its calls then direct and inline: a dump reads every
  // time record); Attributes visits them.
  template <class Device>
  void Fields(Device& aDevice);

private:
  friend class OrkMasterObject;

  long TheAddress;
  OrkDatabase* TheDatabase;
  bool TheUpdated;
  OrkHandle TheNextObj;
  OrkHandle ThePrevObj;
};

ORK_DECLARE_HANDLE(OrkStorable, OrkHandle);

#endif
