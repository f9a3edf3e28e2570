#pragma once

#include <stdexcept>
#include <string>

namespace vst3host {

// Anything the host cannot go on from: a bundle that does not load, an entry
// point that is missing, a call the plug-in refuses, a file that cannot be
// read. The text is meant for the user as it stands.
class HostError : public std::runtime_error {
 public:
  explicit HostError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace vst3host
