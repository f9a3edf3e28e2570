#pragma once

#include <stdexcept>
#include <string>

// A command line the program cannot make sense of; it exits with status 2.
class UsageError : public std::runtime_error {
 public:
  explicit UsageError(const std::string& what) : std::runtime_error(what) {}
};
