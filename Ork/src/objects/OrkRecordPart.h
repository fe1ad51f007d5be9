// A large record that the data file's device reads in parts: the buffer
// holds its start, more comes from the storage when a read needs it, and an
// object may leave a run of it unread (the links it reads only when they
// are used). Listing fifty projects then costs the same whatever number of
// time records each one links.
//
// Only a storage that no other process writes meanwhile reads in parts
// (OrkFileStorage::MayReadInParts): the run left unread is read from the
// same record later, and only the object that read it writes that record.
#ifndef ORKRECORDPART_H
#define ORKRECORDPART_H

#include "OrkDynBuffer.h"

#include <vector>

class OrkFileStorage;

class OrkRecordPart : public OrkDynBuffer::Source
{
public:
  OrkRecordPart();
  OrkRecordPart(const OrkRecordPart&) = delete;
  OrkRecordPart& operator=(const OrkRecordPart&) = delete;

  // No record: the buffer holds a whole one, or none.
  void Reset();

  // aBuffer (not owned) holds the first bytes of the record of aLength
  // bytes at aAddress; it takes the rest from this part.
  void Start(OrkFileStorage* aStorage, long aAddress, long aLength, OrkDynBuffer& aBuffer);
  bool More(OrkDynBuffer& aBuffer, int aBytes) override;

  long Address() const { return TheAddress; }
  long Length() const { return TheLength; }
  // The buffer that holds the part read.
  OrkDynBuffer& Buffer() const { return *TheBuffer; }
  // The place in the record of the buffer's read position.
  long Offset() const { return TheBuffer->Position() + TheLeftOut; }
  // Leaves the aBytes of the record from the buffer's position unread: the
  // buffer lets go of what it holds of them and goes on after them.
  void LeaveOut(long aBytes);
  // The record's bytes from aAt on, at least aCount of them where the
  // record has them, without holding them in the buffer: from the buffer
  // when it holds them, else read into a run of their own, valid until
  // the next call. aAvailable gets how many there are (none when they
  // could not be read).
  const unsigned char* Peek(long aAt, int aCount, int& aAvailable);

  // Reads aLength bytes from aFrom of the record at aAddress into aBytes
  // (keeping its capacity), straight from the blocks: a long run of links
  // is not copied twice. False, aBytes empty, when they cannot be read whole.
  static bool Read(OrkFileStorage& aStorage, long aAddress, long aFrom, long aLength,
                   std::vector<unsigned char>& aBytes);

private:
  OrkFileStorage* TheStorage;
  OrkDynBuffer* TheBuffer;
  long TheAddress;
  long TheLength;
  // The place in the record of the byte after the buffer's last.
  long TheNext;
  // The bytes before the buffer's position that it does not hold.
  long TheLeftOut;
  // The last run read by Peek, and its place in the record.
  OrkDynBuffer ThePeeked;
  long ThePeekedAt;
};

#endif
