/*
 * Checks the text helpers that move names between UTF-8 and the fixed-size UTF-16 and char fields
 * of the plugin records, covering truncation, invalid bytes and null input.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vst3/Text.h"

using namespace Steinberg;

namespace {

// Pads the field two units past capacity with '#', so a unit written at index capacity shows up as
// overwritten.
std::u16string ToUtf16(const char* utf8, int capacity) {
  std::vector<char16> field(static_cast<size_t>(capacity) + 2, u'#');
  CopyUtf8ToUtf16(utf8, field.data(), capacity);
  EXPECT_EQ(field[static_cast<size_t>(capacity)], u'#') << "wrote past the field";
  return std::u16string(field.data());
}

}  // namespace

TEST(Text, Utf8ToUtf16FitsTheFieldAndAlwaysTerminates) {
  struct Row {
    const char* utf8;
    int capacity;
    std::u16string expected;
  };
  // With capacity 4, "abcdef" keeps three units plus the terminator. The four-byte sequence
  // becomes a surrogate pair, and "ab" plus the pair would need 2 + 2 + 1 = 5 units. Each invalid
  // byte, including both bytes of the overlong pair, turns into one U+FFFD.
  const Row rows[] = {
      {"Mic. Angle", 128, u"Mic. Angle"},
      {"deg.\xC2\xB0", 128, u"deg.\u00B0"},
      {"\xF0\x9F\x8E\xB8 amp", 128, u"\U0001F3B8 amp"},
      {"abcdef", 4, u"abc"},
      // A pair that does not fit is left out whole.
      {"ab\xF0\x9F\x8E\xB8", 4, u"ab"},
      {"a\xFF" "b", 128, u"a\uFFFDb"},
      {"\xC0\x80", 128, u"\uFFFD\uFFFD"},
      {nullptr, 8, u""},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(ToUtf16(row.utf8, row.capacity), row.expected) << (row.utf8 ? row.utf8 : "null");
  }
}

TEST(Text, Utf16ToUtf8StopsAtZeroOrLimit) {
  const char16 text[] = u"Gain \u00B0\U0001F3B8";
  EXPECT_EQ(Utf16ToUtf8(text, 128), "Gain \xC2\xB0\xF0\x9F\x8E\xB8");
  // The limit counts UTF-16 units, so 4 stops after "Gain", before any multi-unit character.
  EXPECT_EQ(Utf16ToUtf8(text, 4), "Gain");
  const char16 lone[] = {u'a', 0xD800, u'b', 0};
  // A high surrogate with no partner becomes U+FFFD, written as its three UTF-8 bytes.
  EXPECT_EQ(Utf16ToUtf8(lone, 128), "a\xEF\xBF\xBD" "b");
}

TEST(Text, CopyTextZeroFillsAndKeepsTheTerminator) {
  char field[8];
  std::fill(std::begin(field), std::end(field), 'x');
  // Filling with 'x' first shows that the unused tail is overwritten with zeros.
  CopyText("Fx", field, sizeof field);
  EXPECT_EQ(std::string(field, sizeof field), std::string("Fx\0\0\0\0\0\0", 8));
  CopyText("Distortion", field, sizeof field);
  // Ten characters into eight bytes keep only the first seven, since the last byte holds the
  // terminator.
  EXPECT_EQ(std::string(field, sizeof field), std::string("Distort\0", 8));
}
