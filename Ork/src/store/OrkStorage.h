// Where a database keeps its object records, by address. The file storage
// is the only implementation.
#ifndef ORKSTORAGE_H
#define ORKSTORAGE_H

class OrkDynBuffer;
class OrkSaveDevice;

class OrkStorage
{
public:
  OrkStorage() {}
  OrkStorage(const OrkStorage&) = delete;
  OrkStorage& operator=(const OrkStorage&) = delete;
  virtual ~OrkStorage();

  // Stores a new record and returns its address.
  virtual long Save(OrkDynBuffer& aBuffer) = 0;
  virtual bool Update(long aAddress, OrkDynBuffer& aBuffer) = 0;
  virtual bool Restore(long aAddress, OrkDynBuffer& aBuffer) = 0;
  virtual bool Delete(long aAddress) = 0;
  // Number of blocks of the record.
  virtual int Size(long aAddress) = 0;
  virtual void SetMasterObj(long aAddress);
  virtual long MasterObj();
  virtual bool Close();
  virtual bool Abort();
  virtual bool IsOpen();
  virtual bool StartTransaction();
  virtual bool CommitTransaction();
  // A new save device bound to this storage, owned by the caller until it is
  // given back through ReleaseSaveDevice.
  virtual OrkSaveDevice* GetSaveDevice() = 0;
  virtual void ReleaseSaveDevice(OrkSaveDevice* aDevice) = 0;
};

#endif
