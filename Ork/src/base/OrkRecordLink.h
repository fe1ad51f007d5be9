// A value stored as the address of another record: the handles of the
// object layer. The save devices write a link by that address; the device
// that reads records, which knows the database they belong to, hands the
// address read back to the handle.
#ifndef ORKRECORDLINK_H
#define ORKRECORDLINK_H

class OrkRecordLink
{
public:
  // The record address of the linked object; 0 when it links nothing.
  virtual long LinkAddress() const = 0;

protected:
  ~OrkRecordLink() = default;
};

#endif
