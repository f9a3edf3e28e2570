#pragma once

#include <string>

// A fresh folder under /tmp, removed with everything in it at the end; and
// environment variables set for a test and put back after it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return mPath; }
  std::string operator/(const std::string& name) const { return mPath + "/" + name; }

 private:
  std::string mPath;
};

class ScopedEnv {
 public:
  // value null unsets the variable.
  ScopedEnv(const char* name, const char* value);
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string mName;
  bool mHad = false;
  std::string mOld;
};

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);
