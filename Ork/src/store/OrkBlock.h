// One block of the data file in memory: payload from byte 0, the stamp at
// B - 8 and the address of the next block of the chain at B - 4.
#ifndef ORKBLOCK_H
#define ORKBLOCK_H

class OrkBinFile;
class OrkDString;
class OrkDynBuffer;

class OrkBlock
{
public:
  explicit OrkBlock(int aSize);

  void SetSize(int aSize);
  int BlockSize() const { return TheSize; }
  void Clear();
  // Zeros the bytes, so that no old data stays behind in a block's unused tail.
  void ClearBytes();
  void SetAddress(long aAddress) { TheAddress = aAddress; }
  long Address() const { return TheAddress; }
  void SetNext(long aNext);
  long Next() const;
  void SetStamp(unsigned long aStamp);
  unsigned long Stamp() const;
  void PutLength(long aLength);
  void GetLength(long& aLength);
  int PutData(OrkDynBuffer& aBuffer);
  int GetData(OrkDynBuffer& aBuffer);
  int Remaining() const { return ThePayloadEnd - TheCursor; }
  bool IsMarkedDeleted() const;
  void MarkDeleted();
  bool Read(OrkBinFile& aFile);
  // Takes the block's bytes from an image of its size (see Bytes).
  void SetBytes(const unsigned char* aBytes);
  bool Write(OrkBinFile& aFile);
  long WriteLog(OrkBinFile& aLog, long aPosition);
  long ReadLog(OrkBinFile& aLog, long aPosition);
  void Print(OrkDString& aText) const;
  // The block's bytes as they are written.
  const unsigned char* Bytes() const { return TheBytes; }

  static const int MinSize = 64;
  static const int MaxSize = 256;
  static const int MarkLength = 6;
  // The bytes that start a block on the free chain.
  static const unsigned char* DeletedMark();

private:
  unsigned char TheBytes[MaxSize];
  long TheAddress;
  int TheSize;
  int TheNextOffset;
  int TheStampOffset;
  int TheCursor;
  int ThePayloadEnd;
};

#endif
