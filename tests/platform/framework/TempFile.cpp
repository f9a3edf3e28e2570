/*
 * Builds a file path in the gtest temporary folder that is unique per test and process. It joins
 * the suite name, test name, process id and suffix with underscores, then turns any slash into an
 * underscore so the result stays a single file name.
 */
#include "TempFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

std::string TempFile(const char* suffix) {
  const auto* pInfo = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(pInfo->test_suite_name()) + "_" + pInfo->name() + "_" +
                     std::to_string(getpid()) + "_" + suffix;
  for (char& c : name) {
    if (c == '/') c = '_';
  }
  return ::testing::TempDir() + name;
}
