#pragma once

#include <string>

#include "platform/vst3/Types.h"

namespace Steinberg {

// Fills a UTF-16 field of capacity units from UTF-8 text. The result is cut
// to fit, never splits a surrogate pair and always ends with a 0 within the
// field; undecodable bytes become U+FFFD.
void CopyUtf8ToUtf16(const char* utf8, char16* dest, int capacity);
// The UTF-8 form of UTF-16 text that ends at its first 0 or after maxUnits.
std::string Utf16ToUtf8(const char16* text, int maxUnits);
// Fills an 8-bit field of size bytes: the text cut to leave room for the
// terminating 0, the rest zero-filled.
void CopyText(const char* text, char8* dest, int size);

}  // namespace Steinberg
