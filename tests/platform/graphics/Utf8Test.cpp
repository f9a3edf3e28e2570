/*
 * Checks DecodeUtf8 on table cases of well-formed and ill-formed byte strings. In the ill-formed
 * ones, each rejected byte is expected to become one U+FFFD, and decoding starts afresh at the
 * next byte. It also checks that EncodeUtf8 output of one to four bytes decodes back to the same
 * code point, while a surrogate or a value past U+10FFFF encodes to nothing.
 */
#include <gtest/gtest.h>

#include "platform/graphics/Utf8.h"

namespace gfx {
namespace {

struct Utf8Case {
  const char* name;
  std::string bytes;
  std::u32string expected;
  // Lets gtest print a failing case by its name instead of by its raw bytes.
  friend void PrintTo(const Utf8Case& c, std::ostream* out) { *out << c.name; }
};

class Utf8Decoding : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Decoding, GivesCodePointsAndReplacesWhatIsNotValid) {
  EXPECT_EQ(DecodeUtf8(GetParam().bytes), GetParam().expected);
}

// The lambda names each instantiated test after its case's name, so every name must stay a valid
// test identifier.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    ::testing::Values(
        Utf8Case{"Ascii", "v1.2.0", U"v1.2.0"},
        Utf8Case{"AllLengths", "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x8E\xB8", U"a\u00FC\u20AC\U0001F3B8"},
        Utf8Case{"StrayContinuation",
                 "a\x80"
                 "b",
                 U"a\uFFFD"
                 "b"},
        Utf8Case{"Overlong", "\xC0\xAF\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"Surrogate",
                 "\xED\xA0\x80"
                 "x",
                 U"\uFFFD\uFFFD\uFFFDx"},
        Utf8Case{"AboveUnicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"CutShortAtEnd", "ab\xE2\x82", U"ab\uFFFD\uFFFD"},
        Utf8Case{"CutShortMidText",
                 "\xE2\x82"
                 "c",
                 U"\uFFFD\uFFFD"
                 "c"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf8Encoding, EveryLengthDecodesBackAndNoSurrogateIsWritten) {
  for (const char32_t c : {U'a', U'\u00FC', U'\u20AC', U'\U0001F3B8', U'\U0010FFFF'}) {
    // Streams the code point as a number so that a failure shows which one went wrong.
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(c)), std::u32string(1, c)) << static_cast<unsigned>(c);
  }
  EXPECT_EQ(EncodeUtf8(U'\u20AC'), "\xE2\x82\xAC");
  EXPECT_EQ(EncodeUtf8(0xD800), "");
  EXPECT_EQ(EncodeUtf8(0x110000), "");
}

}  // namespace
}  // namespace gfx
