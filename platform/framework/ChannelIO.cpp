/*
 * Parses the channel text token by token. Each whitespace-separated token must be two decimal
 * counts joined by '-', and the pairs that parse are kept in order.
 */
#include "platform/framework/ChannelIO.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

namespace {

bool ReadCount(const char* text, char** pEnd, int* pCount) {
  // A leading digit is required, so strtol's skipping of blanks and signs cannot let "-1-1"
  // through.
  if (*text < '0' || *text > '9') return false;
  errno = 0;
  const long count = std::strtol(text, pEnd, 10);
  if (errno != 0 || count > INT_MAX) return false;
  *pCount = static_cast<int>(count);
  return true;
}

bool ParsePair(const std::string& token, ChannelIO* pConfig) {
  char* end = nullptr;
  ChannelIO config;
  if (!ReadCount(token.c_str(), &end, &config.mIn) || *end != '-') return false;
  if (!ReadCount(end + 1, &end, &config.mOut) || *end != '\0') return false;
  *pConfig = config;
  return true;
}

}  // namespace

bool ParseChannelIOConfigs(const char* text, std::vector<ChannelIO>* pConfigs) {
  pConfigs->clear();
  if (!text) return false;
  std::istringstream stream(text);
  bool allRead = true;
  std::string token;
  while (stream >> token) {
    ChannelIO config;
    if (ParsePair(token, &config)) {
      pConfigs->push_back(config);
    } else {
      allRead = false;
    }
  }
  // Empty or blank text yields no pair, and so false.
  return allRead && !pConfigs->empty();
}
