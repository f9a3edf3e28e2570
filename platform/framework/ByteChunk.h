#pragma once

#include <cstdint>
#include <vector>

// A growable byte buffer: the carrier of saved state and preset data.
// Numbers are stored little-endian whatever the machine, so a state saved on
// one host reads back on any other.
class ByteChunk {
 public:
  // Appends size bytes; returns the new size.
  int Put(const void* pData, int size);
  // Copies size bytes from startPos into pDest. Returns the position after
  // them, or -1 (and copies nothing) when the chunk holds fewer bytes.
  int Get(void* pDest, int size, int startPos) const;

  int PutDouble(double value);
  int GetDouble(double* pValue, int startPos) const;
  int PutInt32(int32_t value);
  int GetInt32(int32_t* pValue, int startPos) const;
  int PutChunk(const ByteChunk& other);

  void Clear() { mBytes.clear(); }
  int Size() const { return static_cast<int>(mBytes.size()); }
  // Grows with zero bytes or cuts; returns the new size.
  int Resize(int newSize);

  unsigned char* GetBytes() { return mBytes.data(); }
  const unsigned char* GetBytes() const { return mBytes.data(); }

  bool operator==(const ByteChunk& other) const { return mBytes == other.mBytes; }
  bool operator!=(const ByteChunk& other) const { return !(*this == other); }

 private:
  int PutLittleEndian(uint64_t bits, int size);
  int GetLittleEndian(uint64_t* pBits, int size, int startPos) const;

  std::vector<unsigned char> mBytes;
};
