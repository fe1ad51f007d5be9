// The growable byte buffer that holds one record in memory: values are
// appended in the record's little-endian encoding and read back through a
// cursor. Reading past the held bytes is a programming error (or a damaged
// record) and stops the program.
//
// A buffer may hold only the start of a large record: its source appends
// more of it when a read goes past the held bytes, so that the reader of a
// record need not know whether it came whole. A source whose read failed
// makes the buffer run dry: the reads past its bytes then get zeros, so that
// the reader ends its visit of the record, which is then taken as unread.
#ifndef ORKDYNBUFFER_H
#define ORKDYNBUFFER_H

#include "OrkByteOrder.h"

#include <cstdint>
#include <cstring>
#include <string_view>

class OrkDString;

class OrkDynBuffer
{
public:
  // Where the rest of a record held in part comes from.
  class Source
  {
  public:
    virtual ~Source() = default;
    // Appends at least aBytes more of the record to aBuffer, fewer only at
    // the record's end; false when it has no more. A source that has given
    // the whole record takes itself off the buffer (SetSource).
    virtual bool More(OrkDynBuffer& aBuffer, int aBytes) = 0;
  };

  OrkDynBuffer();
  OrkDynBuffer(const OrkDynBuffer&) = delete;
  OrkDynBuffer& operator=(const OrkDynBuffer&) = delete;
  virtual ~OrkDynBuffer();

  // Empties the buffer and forgets its source.
  void Clear();
  // The source of a record held in part (not owned); null when the buffer
  // holds all it has.
  void SetSource(Source* aSource) { TheSource = aSource; }
  bool IsPart() const { return TheSource != nullptr; }
  // The rest of the record could not be read (see above).
  void RunDry() { TheDryFlag = true; }
  bool IsDry() const { return TheDryFlag; }
  // Makes the buffer hold aBytes past the position, from its source where
  // needed; false when the record ends before.
  bool Hold(int aBytes)
  {
    return aBytes <= TheSize - ThePosition || HoldMore(aBytes);
  }
  // Takes the whole rest of a record held in part.
  void HoldAll();
  int Size() const { return TheSize; }
  // Changes only the count of held bytes (never beyond the capacity).
  void SetSize(int aSize);
  int Position() const { return ThePosition; }
  bool AtEnd() const { return ThePosition >= TheSize; }
  void SetPos(int aPosition);
  int Capacity() const { return TheCapacity; }
  // The held bytes (for moving them to and from blocks).
  const unsigned char* Data() const { return TheBuffer; }

  void Append(const void* aData, int aLength);
  // Holds aLength more bytes at the end, left for the caller to fill (a
  // read straight into the buffer); their address, valid until the buffer
  // grows again.
  unsigned char* Extend(int aLength)
  {
    if (aLength < 0 || aLength > TheCapacity - TheSize)
      MakeRoom(aLength);
    unsigned char* added = TheBuffer + TheSize;
    TheSize += aLength;
    return added;
  }
  void AppendFrom(int& aOffset, const void* aSource, int aLength);
  void PutAt(const void* aData, int aLength);

  void Put(short aValue);
  void Put(unsigned short aValue);
  void Put(int aValue);
  void Put(unsigned int aValue);
  void Put(long aValue);
  void Put(unsigned long aValue);
  void Put(float aValue);
  void Put(double aValue);
  void Put(char aValue);
  void Put(unsigned char aValue);
  void Put(bool aValue);
  void Put(const char* aText);
  // Length field (16 bits), text and NUL; a longer text is cut and warned.
  void Put(const OrkDString& aText);

  // The values of a record are read by the ten thousand: the fixed-width
  // reads are inline.
  void Get(void* aData, int aLength);
  void Get(short& aValue) { aValue = static_cast<int16_t>(GetUInt<2>()); }
  void Get(unsigned short& aValue) { aValue = static_cast<uint16_t>(GetUInt<2>()); }
  void Get(int& aValue) { aValue = static_cast<int32_t>(GetUInt<4>()); }
  void Get(unsigned int& aValue) { aValue = static_cast<uint32_t>(GetUInt<4>()); }
  // The format's longs are 32 bits wide.
  void Get(long& aValue) { aValue = static_cast<int32_t>(GetUInt<4>()); }
  void Get(unsigned long& aValue) { aValue = static_cast<uint32_t>(GetUInt<4>()); }
  void Get(float& aValue);
  void Get(double& aValue);
  void Get(char& aValue) { aValue = static_cast<char>(GetUInt<1>()); }
  void Get(unsigned char& aValue) { aValue = static_cast<unsigned char>(GetUInt<1>()); }
  void Get(bool& aValue) { aValue = GetUInt<1>() != 0; }
  // Copies a NUL-terminated text into an area of aRoom bytes.
  void Get(char* aText, int aRoom);
  // Passes over such a text.
  void SkipText(int aRoom) { ThePosition += TextLength(aRoom); }
  // Whether the NUL-terminated text at the position is aText: compared
  // where it lies, the position stays.
  bool TextIs(std::string_view aText)
  {
    int length = static_cast<int>(aText.size());
    return Hold(length + 1) && memcmp(TheBuffer + ThePosition, aText.data(), length) == 0 &&
           TheBuffer[ThePosition + length] == '\0';
  }
  void Get(OrkDString& aText);

  void GetRest(OrkDynBuffer& aOther);
  void Assign(const OrkDynBuffer& aOther);

  // The longest text a length field can describe.
  static const int MaxStringLength = 32766;

private:
  void Reserve(int aSize);
  // Grows the buffer for aLength more bytes (every record read extends it:
  // the check that there is room stays inline).
  void MakeRoom(int aLength);
  // The length, with its end, of the NUL-terminated text at the position,
  // which must end within aRoom bytes.
  int TextLength(int aRoom);
  void Need(int aLength)
  {
    if (aLength < 0 || ThePosition < 0 || aLength > TheSize - ThePosition)
      NeedMore(aLength);
  }
  bool HoldMore(int aBytes);
  // A read past the held bytes: from the source, else the end.
  void NeedMore(int aLength);
  [[noreturn]] void ReadBeyondEnd() const;
  void PutUInt(unsigned long aValue, int aWidth);
  template <int Width>
  uint64_t GetUInt()
  {
    Need(Width);
    uint64_t value = OrkGetLittleEndian<Width>(TheBuffer + ThePosition);
    ThePosition += Width;
    return value;
  }

  unsigned char* TheBuffer;
  int TheSize;
  int ThePosition;
  int TheGrowthStep;
  int TheCapacity;
  Source* TheSource;
  bool TheDryFlag;
};

#endif
