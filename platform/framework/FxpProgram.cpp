/*
 * Writes and reads a single program in the fxProgram layout. ToBytes emits big-endian 32-bit
 * fields, the zero-padded name and each float's bit pattern. FromBytes checks the size and the
 * fixed fields at their offsets before copying anything. It fills a local program and hands it to
 * the caller only on success, so a refused input leaves *pProgram as it was.
 */
#include "platform/framework/FxpProgram.h"

#include <algorithm>
#include <cstring>

namespace {

// Four-character codes are written first character first.
constexpr int32_t FourCC(const char (&code)[5]) {
  // The first character goes in the top byte, so PutBigEndian writes the code's characters in
  // order.
  return static_cast<int32_t>(static_cast<uint32_t>(code[0]) << 24 |
                              static_cast<uint32_t>(code[1]) << 16 |
                              static_cast<uint32_t>(code[2]) << 8 |
                              static_cast<uint32_t>(code[3]));
}

constexpr int32_t kChunkMagic = FourCC("CcnK");
constexpr int32_t kProgramMagic = FourCC("FxCk");
constexpr int32_t kFormatVersion = 1;

void PutBigEndian(std::vector<unsigned char>* pBytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    pBytes->push_back(static_cast<unsigned char>(value >> shift));
  }
}

uint32_t GetBigEndian(const unsigned char* pBytes) {
  return static_cast<uint32_t>(pBytes[0]) << 24 | static_cast<uint32_t>(pBytes[1]) << 16 |
         static_cast<uint32_t>(pBytes[2]) << 8 | static_cast<uint32_t>(pBytes[3]);
}

int32_t GetInt(const unsigned char* pBytes, size_t offset) {
  return static_cast<int32_t>(GetBigEndian(pBytes + offset));
}

}  // namespace

std::vector<unsigned char> FxpProgram::ToBytes() const {
  const int nParams = static_cast<int>(mValues.size());
  std::vector<unsigned char> bytes;
  bytes.reserve(FileSize(nParams));
  PutBigEndian(&bytes, kChunkMagic);
  // The count leaves out the magic and the count field itself: 3 parameters give a 68-byte file
  // and a count of 60.
  PutBigEndian(&bytes, static_cast<uint32_t>(FileSize(nParams) - 8));
  PutBigEndian(&bytes, kProgramMagic);
  PutBigEndian(&bytes, kFormatVersion);
  PutBigEndian(&bytes, static_cast<uint32_t>(mPluginID));
  PutBigEndian(&bytes, static_cast<uint32_t>(mPluginVersion));
  PutBigEndian(&bytes, static_cast<uint32_t>(nParams));
  // The name takes at most 27 bytes, and the resize below zero-fills the rest of the 28-byte
  // field.
  const size_t nameLength = mName.size() < kNameSize ? mName.size() : kNameSize - 1;
  bytes.insert(bytes.end(), mName.begin(), mName.begin() + nameLength);
  bytes.resize(bytes.size() + kNameSize - nameLength, 0);
  for (float value : mValues) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    PutBigEndian(&bytes, bits);
  }
  return bytes;
}

bool FxpProgram::FromBytes(const unsigned char* pBytes, size_t size, int32_t pluginID,
                           int nParams, FxpProgram* pProgram) {
  // The size is checked first, so every offset read below lies within FileSize(nParams); longer
  // input is accepted.
  if (!pBytes || nParams < 0 || size < FileSize(nParams)) return false;
  if (GetInt(pBytes, 0) != kChunkMagic || GetInt(pBytes, 8) != kProgramMagic ||
      GetInt(pBytes, 12) != kFormatVersion || GetInt(pBytes, 16) != pluginID ||
      GetInt(pBytes, 24) != nParams) {
    return false;
  }
  FxpProgram program;
  program.mPluginID = pluginID;
  program.mPluginVersion = GetInt(pBytes, 20);
  const char* pName = reinterpret_cast<const char*>(pBytes + 28);
  program.mName.assign(pName, std::find(pName, pName + kNameSize, '\0'));
  for (int i = 0; i < nParams; ++i) {
    // Values start right after the 56-byte header, at one 4-byte field each.
    const uint32_t bits = GetBigEndian(pBytes + kHeaderSize + 4 * i);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    program.mValues.push_back(value);
  }
  *pProgram = program;
  return true;
}
