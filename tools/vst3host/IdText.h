#pragma once

#include <string>

#include "platform/vst3/Types.h"

namespace vst3host {

// How the host shows a parameter id, wherever it prints one: a
// four-character code in single quotes ('bpas') when all four bytes are
// printable ASCII, as plug-ins make such ids from readable names, else the
// decimal number.
std::string IdText(Steinberg::Vst::ParamID id);

}  // namespace vst3host
