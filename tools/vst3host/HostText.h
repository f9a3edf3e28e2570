#pragma once

#include <string>

// Text conversions between the host's UTF-8 and the plug-in's fixed fields.
namespace vst3host {

// UTF-16 text that ends at its first 0 or after maxUnits units, as UTF-8.
// Unpaired surrogates become U+FFFD.
std::string ToUtf8(const char16_t* text, int maxUnits);
// Fills a UTF-16 field of capacity units, always ending it with a 0.
void ToUtf16(const std::string& utf8, char16_t* field, int capacity);
// An 8-bit field of size bytes whose terminating 0 may be missing.
std::string FieldText(const char* field, int size);

}  // namespace vst3host
