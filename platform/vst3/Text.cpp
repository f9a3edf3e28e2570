/*
 * Converts between UTF-8 text and fixed UTF-16 fields, and copies 8-bit text into zero-filled
 * fields. UTF-8 input goes through SequenceLength and NextCodePoint, which turn each malformed
 * sequence into U+FFFD and skip one byte, so decoding always moves forward. UTF-16 input is paired
 * into code points and encoded by AppendUtf8. Apart from constant lookup tables, nothing is shared
 * between calls.
 */
#include "platform/vst3/Text.h"

#include <algorithm>
#include <cstring>

namespace Steinberg {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Reads the length from the lead byte: 0xE2 & 0xF0 == 0xE0 gives 3. A continuation byte (0x80 to
// 0xBF) or 0xF8 and above gives 0.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Decodes the code point at *pText and moves past it; a malformed sequence
// gives U+FFFD and moves one byte.
char32_t NextCodePoint(const unsigned char** pText) {
  const unsigned char* p = *pText;
  const int length = SequenceLength(p[0]);
  // Both tables are indexed by sequence length. The mask keeps the value bits of the lead byte,
  // and kSmallest is the lowest code point that needs that length.
  static const unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  static const char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  *pText = p + 1;
  if (length == 0) return kReplacement;
  char32_t code = p[0] & kLeadMask[length];
  for (int i = 1; i < length; ++i) {
    // This also stops at a terminating 0, since 0 & 0xC0 is not 0x80, so the read never runs past
    // the string's end. For E2 82 AC: 0x02, then 0x82, then 0x20AC.
    if ((p[i] & 0xC0) != 0x80) return kReplacement;
    code = (code << 6) | (p[i] & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are not text.
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return kReplacement;
  }
  *pText = p + length;
  return code;
}

// Expects a code point of at most 0x10FFFF; both callers pass only such values.
void AppendUtf8(char32_t code, std::string* pOut) {
  if (code < 0x80) {
    *pOut += static_cast<char>(code);
  } else if (code < 0x800) {
    *pOut += static_cast<char>(0xC0 | (code >> 6));
    *pOut += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    *pOut += static_cast<char>(0xE0 | (code >> 12));
    *pOut += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *pOut += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    *pOut += static_cast<char>(0xF0 | (code >> 18));
    *pOut += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    *pOut += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    *pOut += static_cast<char>(0x80 | (code & 0x3F));
  }
}

bool IsHighSurrogate(char16 unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char16 unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

// The capacity - 1 check keeps room for the final 0 and stops before a pair that would not fit
// whole. With capacity 3 and "a" followed by U+1F600, 'a' is written, the pair needs 3 > 2, and
// the loop stops, leaving "a" and 0.
void CopyUtf8ToUtf16(const char* utf8, char16* dest, int capacity) {
  if (!dest || capacity < 1) return;
  int used = 0;
  const auto* p = reinterpret_cast<const unsigned char*>(utf8 ? utf8 : "");
  while (*p) {
    const char32_t code = NextCodePoint(&p);
    const int units = code >= 0x10000 ? 2 : 1;
    if (used + units > capacity - 1) break;
    if (units == 2) {
      // U+1F600: offset 0xF600, high 0xD800 + 0x3D = 0xD83D, low 0xDC00 + 0x200 = 0xDE00.
      const char32_t offset = code - 0x10000;
      dest[used++] = static_cast<char16>(0xD800 + (offset >> 10));
      dest[used++] = static_cast<char16>(0xDC00 + (offset & 0x3FF));
    } else {
      dest[used++] = static_cast<char16>(code);
    }
  }
  dest[used] = 0;
}

std::string Utf16ToUtf8(const char16* text, int maxUnits) {
  std::string out;
  if (!text) return out;
  for (int i = 0; i < maxUnits && text[i]; ++i) {
    const char16 unit = text[i];
    // A pair is joined only when its low unit lies within maxUnits.
    if (IsHighSurrogate(unit) && i + 1 < maxUnits && IsLowSurrogate(text[i + 1])) {
      // The inverse of the split above: 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 =
      // 0x1F600.
      const char32_t code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                            (static_cast<char32_t>(text[i + 1]) - 0xDC00);
      AppendUtf8(code, &out);
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      AppendUtf8(kReplacement, &out);
    } else {
      AppendUtf8(unit, &out);
    }
  }
  return out;
}

void CopyText(const char* text, char8* dest, int size) {
  if (!dest || size < 1) return;
  // Zero-fills the whole field first, so a null text leaves all zeros and every byte past the text
  // is 0. With size 4, "abcdef" gives "abc" and 0.
  std::memset(dest, 0, static_cast<size_t>(size));
  if (!text) return;
  const size_t length = std::min(std::strlen(text), static_cast<size_t>(size - 1));
  std::memcpy(dest, text, length);
}

}  // namespace Steinberg
