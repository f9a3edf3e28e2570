#pragma once

#include <string>

// Standard base64 (A-Z, a-z, 0-9, '+', '/', '=' padding), the text form of the
// factory preset blobs.
namespace Base64 {

// Decodes text into at most destSize bytes of pDest and returns the number of
// bytes written. Decoding stops at the first character outside the alphabet,
// which covers the '=' padding, the end of the text and any trailing junk;
// bits of an unfinished last byte are dropped.
int Decode(const char* text, unsigned char* pDest, int destSize);

// Encodes size bytes, padded with '=' to a multiple of four characters.
std::string Encode(const void* pData, int size);

}  // namespace Base64
