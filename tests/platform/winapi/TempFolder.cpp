/*
 * Gives tests a fresh folder under /tmp, made by mkdtemp and removed with everything in it when
 * the object dies. Also provides an environment variable set for a scope and put back after it,
 * and whole-file read and write helpers in binary mode so line ends pass through unchanged.
 */
#include "TempFolder.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

TempFolder::TempFolder() {
  // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/winapi-test-XXXXXX";
  mPath = mkdtemp(pattern);
}

TempFolder::~TempFolder() {
  // The error_code overloads keep the destructor from throwing. Owner permissions come back first
  // because a folder without write permission can't have its entries removed.
  std::error_code ignored;
  // A test may have taken the write permission away.
  std::filesystem::permissions(mPath, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(mPath, ignored);
}

ScopedEnv::ScopedEnv(const char* name, const char* value) : mName(name) {
  // The old value is kept, even an empty one, so the destructor can restore it rather than unset
  // the variable.
  if (const char* old = getenv(name)) {
    mHad = true;
    mOld = old;
  }
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (mHad) {
    setenv(mName.c_str(), mOld.c_str(), 1);
  } else {
    unsetenv(mName.c_str());
  }
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}
