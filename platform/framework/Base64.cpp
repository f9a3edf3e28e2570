/*
 * Converts between bytes and standard base64 text. Encode turns each three bytes into four
 * characters. Decode adds six bits per character to an accumulator and writes a byte whenever
 * eight are pending, stopping where SextetOf returns -1.
 */
#include "platform/framework/Base64.h"

namespace {

const char kAlphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

namespace Base64 {

int Decode(const char* text, unsigned char* pDest, int destSize) {
  if (!text || !pDest) return 0;
  int written = 0;
  unsigned int accumulator = 0;
  int bits = 0;
  for (const char* p = text; written < destSize; ++p) {
    const int sextet = SextetOf(*p);
    if (sextet < 0) break;
    // Masked to 16 bits: at most 7 bits wait before the shift, so 13 bits always fit.
    accumulator = ((accumulator << 6) | static_cast<unsigned int>(sextet)) & 0xFFFFu;
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      pDest[written++] = static_cast<unsigned char>(accumulator >> bits);
    }
  }
  return written;
}

std::string Encode(const void* pData, int size) {
  const auto* pBytes = static_cast<const unsigned char*>(pData);
  std::string text;
  for (int i = 0; i < size; i += 3) {
    const int count = size - i < 3 ? size - i : 3;
    unsigned int group = 0;
    for (int k = 0; k < 3; ++k) group = (group << 8) | (k < count ? pBytes[i + k] : 0u);
    for (int k = 0; k < 4; ++k) {
      // One byte ('M') gives count 1, so two characters and two pads: "TQ==".
      text += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
    }
  }
  return text;
}

}  // namespace Base64
