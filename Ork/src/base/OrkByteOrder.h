// The database files hold little-endian integers of fixed width whatever the
// machine: these helpers move them between values and bytes one by one, so
// that no on-disk structure is ever dumped from memory.
#ifndef ORKBYTEORDER_H
#define ORKBYTEORDER_H

#include <cstddef>
#include <cstdint>
#include <utility>

// The little-endian value of Width bytes. Written out as one expression, not
// a loop, so that the compiler makes it a single load where it can.
template <std::size_t... Index>
inline uint64_t OrkGetLittleEndian(const unsigned char* aBytes, std::index_sequence<Index...>)
{
  return ((static_cast<uint64_t>(aBytes[Index]) << (8 * Index)) | ...);
}

template <int Width>
inline uint64_t OrkGetLittleEndian(const unsigned char* aBytes)
{
  return OrkGetLittleEndian(aBytes, std::make_index_sequence<Width>());
}

inline void OrkPutUInt16(unsigned char* aBytes, uint16_t aValue)
{
  aBytes[0] = static_cast<unsigned char>(aValue);
  aBytes[1] = static_cast<unsigned char>(aValue >> 8);
}

inline uint16_t OrkGetUInt16(const unsigned char* aBytes)
{
  return static_cast<uint16_t>(OrkGetLittleEndian<2>(aBytes));
}

inline void OrkPutUInt32(unsigned char* aBytes, uint32_t aValue)
{
  for (int i = 0; i < 4; i++)
    aBytes[i] = static_cast<unsigned char>(aValue >> (8 * i));
}

inline uint32_t OrkGetUInt32(const unsigned char* aBytes)
{
  return static_cast<uint32_t>(OrkGetLittleEndian<4>(aBytes));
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
