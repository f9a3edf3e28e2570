/*
 * Names the resources folder beside the program's own file, found through the /proc/self/exe link.
 */
#include "app/ProgramResourcesFolder.h"

#include <unistd.h>

#include <vector>

std::string ProgramResourcesFolder() {
  std::vector<char> path(4096);
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  std::string program = length > 0 ? std::string(path.data(), static_cast<size_t>(length)) : "";
  const size_t slash = program.rfind('/');
  // Without a slash, as after a failed readlink, the folder is ./resources.
  return (slash == std::string::npos ? "." : program.substr(0, slash)) + "/resources";
}
