/*
 * Converts text between UTF-8 strings and fixed UTF-16 or 8-bit fields. ToUtf8 walks UTF-16 units,
 * joins surrogate pairs into one code point and hands each code point to AppendUtf8. ToUtf16 pulls
 * code points out of UTF-8 with NextCodePoint and writes one or two units for each, stopping
 * before the field's last slot so that a 0 always fits. Bad lead or continuation bytes and
 * unpaired surrogates become U+FFFD rather than an error.
 */
#include "tools/vst3host/HostText.h"

#include <cstdint>

namespace vst3host {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Two bytes carry 11 bits; for example, U+00E9 gives 0xC3 0xA9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    // Everything from U+10000 up takes four bytes, 21 bits in all; callers here pass nothing above
    // 0x10FFFF.
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// Decodes one code point at text[i], advancing i; kReplacement for bad bytes.
char32_t NextCodePoint(const std::string& text, size_t& i) {
  const auto lead = static_cast<unsigned char>(text[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  // The lead byte's high bits give the number of continuation bytes. A stray continuation byte
  // (10xxxxxx) or a lead of 0xF8 or above falls through to the replacement.
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // A sequence cut short stops at the byte that is not a continuation and leaves i on it, so
    // that byte is decoded afresh on the next call.
    if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      return kReplacement;
    }
    cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  // Four bytes can encode up to 21 bits, so anything past the Unicode range is replaced.
  return cp > 0x10FFFF ? kReplacement : cp;
}

}  // namespace

std::string ToUtf8(const char16_t* text, int maxUnits) {
  std::string out;
  if (!text) return out;
  for (int i = 0; i < maxUnits && text[i] != 0; ++i) {
    const char16_t unit = text[i];
    // A high surrogate counts as a pair only when its partner lies inside maxUnits. For example,
    // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    if (IsHighSurrogate(unit) && i + 1 < maxUnits && IsLowSurrogate(text[i + 1])) {
      const char32_t cp = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                          (static_cast<char32_t>(text[i + 1]) - 0xDC00);
      AppendUtf8(cp, out);
      // Skips the low surrogate that was just used.
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(kReplacement, out);
    } else {
      AppendUtf8(unit, out);
    }
  }
  return out;
}

void ToUtf16(const std::string& utf8, char16_t* field, int capacity) {
  // With no field, or no room even for the 0, nothing is written.
  if (!field || capacity < 1) return;
  int used = 0;
  size_t i = 0;
  while (i < utf8.size()) {
    const char32_t cp = NextCodePoint(utf8, i);
    const int units = cp >= 0x10000 ? 2 : 1;
    // The limit of capacity - 1 keeps a slot for the ending 0. A pair that would not fit is
    // dropped whole and never split.
    if (used + units > capacity - 1) break;
    if (units == 2) {
      field[used++] = static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      field[used++] = static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      field[used++] = static_cast<char16_t>(cp);
    }
  }
  field[used] = 0;
}

// Counts up to the first 0 but never past size, so a field filled to the brim without a 0 is read
// only within its size bytes.
std::string FieldText(const char* field, int size) {
  int length = 0;
  while (length < size && field[length] != 0) ++length;
  return std::string(field, static_cast<size_t>(length));
}

}  // namespace vst3host
