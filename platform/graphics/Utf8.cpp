/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 walks the text with DecodeAt, which
 * classifies the lead byte through LeadByte and then checks the continuation bytes, overlong
 * forms, surrogates and the upper limit. Any invalid sequence becomes U+FFFD, and decoding
 * advances one byte. EncodeUtf8 writes the shortest form of a single code point.
 */
#include "platform/graphics/Utf8.h"

#include <cstddef>

namespace gfx {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Sequence {
  int length;          // 1 to 4 bytes
  // lowest rejects overlong forms, such as a three-byte sequence carrying a value below 0x800.
  char32_t lowest;     // smallest value this length may carry
  char32_t firstBits;  // payload of the lead byte
};

// Lead bytes C0, C1 and F5..FF never start a valid sequence.
bool LeadByte(unsigned char byte, Sequence* sequence) {
  if (byte < 0x80) {
    *sequence = {1, 0, byte};
  } else if (byte >= 0xC2 && byte <= 0xDF) {
    *sequence = {2, 0x80, static_cast<char32_t>(byte & 0x1F)};
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    *sequence = {3, 0x800, static_cast<char32_t>(byte & 0x0F)};
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    *sequence = {4, 0x10000, static_cast<char32_t>(byte & 0x07)};
  } else {
    return false;
  }
  return true;
}

// Decodes the sequence at text[at]; answers its value, or U+FFFD with a
// length of one byte when it is not valid.
char32_t DecodeAt(const std::string& text, std::size_t at, int* length) {
  *length = 1;
  Sequence sequence;
  if (!LeadByte(static_cast<unsigned char>(text[at]), &sequence)) {
    return kReplacement;
  }
  // A sequence cut off by the end of the text.
  if (at + sequence.length > text.size()) {
    return kReplacement;
  }
  char32_t value = sequence.firstBits;
  for (int i = 1; i < sequence.length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    // A byte that is not 10xxxxxx ends the sequence: E2 41 gives U+FFFD, and the 41 is then read
    // as 'A'.
    if ((next & 0xC0) != 0x80) {
      return kReplacement;
    }
    value = (value << 6) | (next & 0x3F);
  }
  const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
  // E0 80 80 decodes to 0, below 0x800, and F4 90 80 80 to 0x110000, above the limit; both are
  // replaced.
  if (value < sequence.lowest || surrogate || value > 0x10FFFF) {
    return kReplacement;
  }
  *length = sequence.length;
  return value;
}

}  // namespace

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string codePoints;
  // There is at most one code point per byte.
  codePoints.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    int length = 1;
    codePoints.push_back(DecodeAt(text, at, &length));
    at += static_cast<std::size_t>(length);
  }
  return codePoints;
}

std::string EncodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // For example, U+00E9 becomes C3 A9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    if (c >= 0xD800 && c <= 0xDFFF) return out;
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c <= 0x10FFFF) {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

}  // namespace gfx
