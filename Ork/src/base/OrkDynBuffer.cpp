/*
 * Holds a record in one malloc'd block with a count of held bytes and a read position. Writes make
 * room through Reserve, either at the end (Extend) or at the position (PutAt). Reads first secure
 * their bytes through Need or Hold, which turn to HoldMore when too few are held; it asks the
 * source and, in a dry buffer, fills up with zeros. A read through Need that still lacks bytes
 * ends in ReadBeyondEnd.
 */
#include "OrkDynBuffer.h"

#include "OrkAssert.h"
#include "OrkDString.h"
#include "OrkHot.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {
const int TheInitialCapacity = 16;
const int TheInitialGrowthStep = 32;
} // namespace

OrkDynBuffer::OrkDynBuffer()
  : TheBuffer(static_cast<unsigned char*>(malloc(TheInitialCapacity))), TheSize(0), ThePosition(0),
    TheGrowthStep(TheInitialGrowthStep), TheCapacity(TheInitialCapacity), TheSource(nullptr), TheDryFlag(false)
{
  OrkAssertMsg(TheBuffer, "OrkDynBuffer: out of memory");
}

OrkDynBuffer::~OrkDynBuffer()
{
  free(TheBuffer);
}

// The block and its capacity are kept, so a buffer used again for a record of like size need not
// grow.
void OrkDynBuffer::Clear()
{
  TheSize = 0;
  ThePosition = 0;
  TheSource = nullptr;
  TheDryFlag = false;
}

bool OrkDynBuffer::HoldMore(int aBytes)
{
  if (aBytes < 0 || ThePosition < 0)
    return false;
  // More appends to this same buffer, so the shortfall is worked out anew on each turn. The loop
  // ends when enough is held, when the source reports no more, or when it takes itself off the
  // buffer.
  while (TheSource != nullptr && aBytes > TheSize - ThePosition) {
    if (!TheSource->More(*this, aBytes - (TheSize - ThePosition)))
      TheSource = nullptr;
  }
  int missing = aBytes - (TheSize - ThePosition);
  // Tested after the source has been asked, since the buffer may run dry during that call. The
  // zeros become held bytes: with 3 bytes left and 8 wanted, 5 are added.
  if (TheDryFlag && missing > 0)
    memset(Extend(missing), 0, missing);
  return aBytes <= TheSize - ThePosition;
}

void OrkDynBuffer::HoldAll()
{
  while (TheSource != nullptr) {
    // Asks for as much as the int size can still count.
    if (!TheSource->More(*this, INT_MAX - TheSize))
      TheSource = nullptr;
  }
}

void OrkDynBuffer::NeedMore(int aLength)
{
  if (!HoldMore(aLength))
    ReadBeyondEnd();
}

void OrkDynBuffer::SetSize(int aSize)
{
  OrkAssertExp(aSize >= 0 && aSize <= TheCapacity);
  TheSize = aSize;
}

void OrkDynBuffer::SetPos(int aPosition)
{
  // The end itself is allowed so that an empty buffer can be rewound.
  OrkAssertExp(aPosition >= 0 && aPosition <= TheSize);
  ThePosition = aPosition;
}

// Grows by the growth step, which doubles each time, until aSize bytes fit.
void OrkDynBuffer::Reserve(int aSize)
{
  OrkAssertMsg(aSize >= 0, "OrkDynBuffer: size overflow");
  if (aSize <= TheCapacity)
    return;
  long capacity = TheCapacity;
  long step = TheGrowthStep;
  // From 16 bytes with a step of 32, a need of 100 gives 16 + 32 + 64 = 112, and the next step is
  // 128.
  while (capacity < aSize) {
    capacity += step;
    step *= 2;
  }
  OrkAssertMsg(capacity <= INT_MAX && step <= INT_MAX, "OrkDynBuffer: size overflow");
  // The block may move here, so addresses taken earlier from Data or Extend no longer hold.
  unsigned char* grown = static_cast<unsigned char*>(realloc(TheBuffer, capacity));
  OrkAssertMsg(grown, "OrkDynBuffer: out of memory");
  TheBuffer = grown;
  TheCapacity = static_cast<int>(capacity);
  TheGrowthStep = static_cast<int>(step);
}

void OrkDynBuffer::Append(const void* aData, int aLength)
{
  unsigned char* added = Extend(aLength);
  // With a length of 0 nothing is copied, so aData may then be null.
  if (aLength > 0)
    memcpy(added, aData, aLength);
}

void OrkDynBuffer::MakeRoom(int aLength)
{
  // Compared by subtraction, so that the sum passed to Reserve cannot overflow; negative lengths
  // let through by Extend stop here too.
  OrkAssertExp(aLength >= 0 && aLength <= INT_MAX - TheSize);
  Reserve(TheSize + aLength);
}

void OrkDynBuffer::AppendFrom(int& aOffset, const void* aSource, int aLength)
{
  Append(static_cast<const unsigned char*>(aSource) + aOffset, aLength);
  aOffset += aLength;
}

// Overwrites from the position on and lengthens the record only where it runs past the end: 5
// bytes put at position 4 of a 6-byte record replace 2 and make the size 9.
void OrkDynBuffer::PutAt(const void* aData, int aLength)
{
  OrkAssertExp(aLength >= 0 && aLength <= INT_MAX - ThePosition);
  int end = ThePosition + aLength;
  Reserve(end);
  if (aLength > 0)
    memcpy(TheBuffer + ThePosition, aData, aLength);
  ThePosition = end;
  if (end > TheSize)
    TheSize = end;
}

void OrkDynBuffer::PutUInt(unsigned long aValue, int aWidth)
{
  unsigned char bytes[8];
  uint64_t value = aValue;
  // The lowest byte goes first: 0x1234 in a width of 2 becomes 0x34, 0x12.
  for (int i = 0; i < aWidth; i++)
    bytes[i] = static_cast<unsigned char>(value >> (8 * i));
  Append(bytes, aWidth);
}

void OrkDynBuffer::Put(short aValue) { PutUInt(static_cast<uint16_t>(aValue), 2); }
void OrkDynBuffer::Put(unsigned short aValue) { PutUInt(aValue, 2); }
void OrkDynBuffer::Put(int aValue) { PutUInt(static_cast<uint32_t>(aValue), 4); }
void OrkDynBuffer::Put(unsigned int aValue) { PutUInt(aValue, 4); }
// The format's longs are 32 bits wide.
void OrkDynBuffer::Put(long aValue) { PutUInt(static_cast<uint32_t>(aValue), 4); }
void OrkDynBuffer::Put(unsigned long aValue) { PutUInt(static_cast<uint32_t>(aValue), 4); }
void OrkDynBuffer::Put(char aValue) { PutUInt(static_cast<unsigned char>(aValue), 1); }
void OrkDynBuffer::Put(unsigned char aValue) { PutUInt(aValue, 1); }
void OrkDynBuffer::Put(bool aValue) { PutUInt(aValue ? 1 : 0, 1); }

void OrkDynBuffer::Put(float aValue)
{
  uint32_t bits;
  memcpy(&bits, &aValue, sizeof bits);
  PutUInt(bits, 4);
}

void OrkDynBuffer::Put(double aValue)
{
  uint64_t bits;
  memcpy(&bits, &aValue, sizeof bits);
  PutUInt(bits, 8);
}

// Stores the text with its NUL but no length field, the form that Get with a room and SkipText
// read.
void OrkDynBuffer::Put(const char* aText)
{
  Append(aText, static_cast<int>(strlen(aText)) + 1);
}

void OrkDynBuffer::Put(const OrkDString& aText)
{
  int length = aText.Length();
  if (length > MaxStringLength) {
    // A longer length field would read back negative: store what fits.
    OrkWarning("Text of %d characters cut to %d characters for storing\n", length, MaxStringLength);
    length = MaxStringLength;
  }
  // The length field counts the NUL: "Hi" is stored as 3, 0, 'H', 'i', 0. The longest text gives
  // 32767, the greatest value a 16-bit short can hold.
  Put(static_cast<short>(length + 1));
  Append(static_cast<const char*>(aText), length);
  Put('\0');
}

void OrkDynBuffer::ReadBeyondEnd() const
{
  OrkAssert_Failed("OrkDynBuffer: read beyond the end of the record (damaged record)", __FILE__, __LINE__,
                   __PRETTY_FUNCTION__);
}

void OrkDynBuffer::Get(void* aData, int aLength)
{
  Need(aLength);
  if (aLength > 0)
    memcpy(aData, TheBuffer + ThePosition, aLength);
  ThePosition += aLength;
}

void OrkDynBuffer::Get(float& aValue)
{
  uint32_t bits = static_cast<uint32_t>(GetUInt<4>());
  memcpy(&aValue, &bits, sizeof aValue);
}

void OrkDynBuffer::Get(double& aValue)
{
  uint64_t bits = GetUInt<8>();
  memcpy(&aValue, &bits, sizeof aValue);
}

ORK_HOT int OrkDynBuffer::TextLength(int aRoom)
{
  // The result is ignored on purpose: the record may end before aRoom bytes although the text
  // itself is whole. The search below is limited to what is held.
  Hold(aRoom);
  OrkAssertMsg(ThePosition >= 0 && ThePosition < TheSize, "OrkDynBuffer: text beyond the end of the record");
  int limit = TheSize - ThePosition;
  if (aRoom < limit)
    limit = aRoom;
  const void* end = memchr(TheBuffer + ThePosition, '\0', limit);
  OrkAssertMsg(end, "OrkDynBuffer: text without end (damaged record)");
  return static_cast<int>(static_cast<const unsigned char*>(end) - (TheBuffer + ThePosition)) + 1;
}

ORK_HOT void OrkDynBuffer::Get(char* aText, int aRoom)
{
  int length = TextLength(aRoom);
  memcpy(aText, TheBuffer + ThePosition, length);
  ThePosition += length;
}

ORK_HOT void OrkDynBuffer::Get(OrkDString& aText)
{
  short stored;
  Get(stored);
  // A written length is at least 1 because of the NUL, so 0 is accepted only from the zeros of a
  // dry buffer and read as an empty text.
  if (stored == 0 && TheDryFlag) {
    aText.Truncate(0);
    return;
  }
  OrkAssertMsg(stored >= 1, "OrkDynBuffer: bad text length (damaged record)");
  Need(stored);
  const char* text = reinterpret_cast<const char*>(TheBuffer + ThePosition);
  OrkAssertMsg(text[stored - 1] == '\0', "OrkDynBuffer: text without end (damaged record)");
  ThePosition += stored;
  // The text ends at its first NUL, even if the stored length is greater, while the position has
  // already passed all the stored bytes.
  int length = stored > 1 ? static_cast<int>(strlen(text)) : 0;
  // A record read into a copy mostly meets the texts the copy holds.
  if (length == aText.Length() && (length == 0 || memcmp(static_cast<const char*>(aText), text, length) == 0))
    return;
  aText.Truncate(0);
  aText.AppendBytes(text, length);
}

void OrkDynBuffer::GetRest(OrkDynBuffer& aOther)
{
  // Without this only the bytes held so far would be handed over, and the part still with the
  // source would be missed.
  HoldAll();
  aOther.Clear();
  if (ThePosition < TheSize)
    aOther.Append(TheBuffer + ThePosition, TheSize - ThePosition);
  ThePosition = TheSize;
}

void OrkDynBuffer::Assign(const OrkDynBuffer& aOther)
{
  // Clearing first would lose the content if both were the same buffer.
  if (&aOther == this)
    return;
  Clear();
  // Only the held bytes are copied; the source, position and dry flag of the other buffer are not,
  // so reading starts at 0.
  Append(aOther.TheBuffer, aOther.TheSize);
}
