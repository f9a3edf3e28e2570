#pragma once

#include <string>

namespace winapi {

// Whole-file reads and replacements. A replacement is written to a new file
// in the same folder, flushed to the disk, and renamed over the old one, so
// that the file is always either the old one or the new one: a crash, a full
// disk or any failure on the way leaves the old file whole (and no stray new
// file). The new file gets the old one's permissions, or those a new file
// gets under the user's file-creation mask. A symbolic link is followed and
// its target replaced.
class AtomicFile {
 public:
  // False with errno set when the file cannot be read (ENOENT: missing).
  static bool Read(const std::string& path, std::string* pContents);
  // False with errno set when the file could not be replaced.
  static bool Replace(const std::string& path, const std::string& contents);

 private:
  static bool WriteAll(int fd, const std::string& contents);
  static std::string Target(const std::string& path);
};

}  // namespace winapi
