#pragma once

#include <string>

namespace gfx {

// Splits UTF-8 text into code points. A byte that does not start a valid,
// shortest-form sequence (and any surrogate or value above U+10FFFF) becomes
// U+FFFD, and decoding goes on with the next byte, so damaged text still
// shows everything that can be read.
std::u32string DecodeUtf8(const std::string& text);

// One code point as UTF-8; nothing for a surrogate or a value above
// U+10FFFF, which no text may hold.
std::string EncodeUtf8(char32_t codePoint);

}  // namespace gfx
