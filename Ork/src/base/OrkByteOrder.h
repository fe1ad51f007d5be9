// The database files hold little-endian integers of fixed width whatever the
// machine: these helpers move them between values and bytes one by one, so
// that no on-disk structure is ever dumped from memory.
#ifndef ORKBYTEORDER_H
#define ORKBYTEORDER_H

#include <cstdint>

inline void OrkPutUInt16(unsigned char* aBytes, uint16_t aValue)
{
  aBytes[0] = static_cast<unsigned char>(aValue);
  aBytes[1] = static_cast<unsigned char>(aValue >> 8);
}

inline uint16_t OrkGetUInt16(const unsigned char* aBytes)
{
  return static_cast<uint16_t>(aBytes[0] | (aBytes[1] << 8));
}

inline void OrkPutUInt32(unsigned char* aBytes, uint32_t aValue)
{
  for (int i = 0; i < 4; i++)
    aBytes[i] = static_cast<unsigned char>(aValue >> (8 * i));
}

inline uint32_t OrkGetUInt32(const unsigned char* aBytes)
{
  uint32_t value = 0;
  for (int i = 3; i >= 0; i--)
    value = (value << 8) | aBytes[i];
  return value;
}

// Two's complement: the signed forms are the unsigned bits reinterpreted.
inline void OrkPutInt32(unsigned char* aBytes, int32_t aValue)
{
  OrkPutUInt32(aBytes, static_cast<uint32_t>(aValue));
}

inline int32_t OrkGetInt32(const unsigned char* aBytes)
{
  return static_cast<int32_t>(OrkGetUInt32(aBytes));
}

inline void OrkPutInt16(unsigned char* aBytes, int16_t aValue)
{
  OrkPutUInt16(aBytes, static_cast<uint16_t>(aValue));
}

inline int16_t OrkGetInt16(const unsigned char* aBytes)
{
  return static_cast<int16_t>(OrkGetUInt16(aBytes));
}

#endif
