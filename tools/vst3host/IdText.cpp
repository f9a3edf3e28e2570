/*
 * Reads the id's bytes from high to low and quotes them, falling back to decimal at the first
 * unprintable byte.
 */
#include "tools/vst3host/IdText.h"

namespace vst3host {

std::string IdText(Steinberg::Vst::ParamID id) {
  std::string code = "'";
  for (int shift = 24; shift >= 0; shift -= 8) {
    const unsigned byte = (id >> shift) & 0xFF;
    if (byte < 0x20 || byte > 0x7E) return std::to_string(id);
    code += static_cast<char>(byte);
  }
  return code + "'";
}

}  // namespace vst3host
