/*
 * Appends bytes to the vector mBytes and reads them back. The typed Put and Get methods go through
 * PutLittleEndian and GetLittleEndian, which split values into bytes lowest first and rebuild
 * them, so Get's bounds check guards every read.
 */
#include "platform/framework/ByteChunk.h"

#include <cstring>

int ByteChunk::Put(const void* pData, int size) {
  if (size > 0 && pData) {
    const auto* pBytes = static_cast<const unsigned char*>(pData);
    mBytes.insert(mBytes.end(), pBytes, pBytes + size);
  }
  return Size();
}

int ByteChunk::Get(void* pDest, int size, int startPos) const {
  // Written as a subtraction so that startPos + size cannot overflow. With 8 bytes held, startPos
  // 6 and size 4 give -1.
  if (startPos < 0 || size < 0 || size > Size() - startPos) return -1;
  if (size > 0) std::memcpy(pDest, mBytes.data() + startPos, size);
  return startPos + size;
}

int ByteChunk::PutDouble(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return PutLittleEndian(bits, 8);
}

int ByteChunk::GetDouble(double* pValue, int startPos) const {
  uint64_t bits = 0;
  const int pos = GetLittleEndian(&bits, 8, startPos);
  if (pos >= 0) std::memcpy(pValue, &bits, sizeof bits);
  return pos;
}

int ByteChunk::PutInt32(int32_t value) {
  return PutLittleEndian(static_cast<uint32_t>(value), 4);
}

int ByteChunk::GetInt32(int32_t* pValue, int startPos) const {
  uint64_t bits = 0;
  const int pos = GetLittleEndian(&bits, 4, startPos);
  // Goes through uint32_t to restore the sign: bytes FF FF FF FF read as -1.
  if (pos >= 0) *pValue = static_cast<int32_t>(static_cast<uint32_t>(bits));
  return pos;
}

int ByteChunk::PutChunk(const ByteChunk& other) {
  return Put(other.GetBytes(), other.Size());
}

int ByteChunk::Resize(int newSize) {
  // A negative size empties the chunk.
  mBytes.resize(newSize > 0 ? newSize : 0, 0);
  return Size();
}

int ByteChunk::PutLittleEndian(uint64_t bits, int size) {
  unsigned char bytes[8];
  // For example, 0x01020304 becomes 04 03 02 01.
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
  return Put(bytes, size);
}

int ByteChunk::GetLittleEndian(uint64_t* pBits, int size, int startPos) const {
  unsigned char bytes[8];
  const int pos = Get(bytes, size, startPos);
  if (pos < 0) return pos;
  uint64_t bits = 0;
  for (int i = 0; i < size; ++i) bits |= static_cast<uint64_t>(bytes[i]) << (8 * i);
  *pBits = bits;
  return pos;
}
