/*
 * Loads and saves a plug-in's component state as the file's raw bytes, with binary streams so no
 * newline translation alters them, and reports any failure as a HostError naming the path.
 */
#include "tools/vst3host/cli/StateFile.h"

#include <fstream>
#include <iterator>

#include "tools/vst3host/HostError.h"

using vst3host::HostError;

std::vector<unsigned char> ReadStateFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw HostError("cannot read the state file " + path);
  // An empty file yields an empty vector rather than an error.
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(file),
                                    std::istreambuf_iterator<char>());
}

void WriteStateFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Closing before the check makes a failed flush count as well; a failed open or write also
  // leaves the stream failed, so one check covers all three.
  file.close();
  if (!file) throw HostError("cannot write the state file " + path);
}
