/*
 * Reads and replaces whole files with POSIX calls. Replace follows a symbolic link to its target,
 * writes a temporary file beside the target with the target's permissions, flushes it, renames it
 * over the target and then flushes the folder. The target thus holds either its old or its new
 * contents. On failure the temporary file is removed and errno keeps the first cause for the
 * caller. Read retries a read that EINTR interrupts.
 */
#include "platform/winapi/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <vector>

namespace winapi {

namespace {

// "a/b" gives "a", "/x" gives "/", and "x" gives ".".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The permissions of a new file under the user's mask. The mask can only be
// read by setting it, so it is put back at once.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  // A mask of 022 gives 0644.
  return 0666 & ~mask;
}

// Closes fd, keeping the errno of a failure before it.
void CloseKeepingError(int fd) {
  const int saved = errno;
  close(fd);
  errno = saved;
}

}  // namespace

bool AtomicFile::Read(const std::string& path, std::string* pContents) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string contents;
  std::vector<char> buffer(65536);
  for (;;) {
    const ssize_t count = read(fd, buffer.data(), buffer.size());
    // A count of 0 means end of file.
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      CloseKeepingError(fd);
      return false;
    }
    contents.append(buffer.data(), static_cast<size_t>(count));
  }
  close(fd);
  *pContents = std::move(contents);
  return true;
}

std::string AtomicFile::Target(const std::string& path) {
  struct stat status {};
  // Resolves only when path is itself a link, so the rename replaces the linked file rather than
  // the link. If realpath fails, path is kept.
  if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

bool AtomicFile::WriteAll(int fd, const std::string& contents) {
  size_t done = 0;
  while (done < contents.size()) {
    const ssize_t count = write(fd, contents.data() + done, contents.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {
      // Sets an errno for a write that made no progress, so the caller sees a reason.
      if (count == 0) errno = ENOSPC;
      return false;
    }
    done += static_cast<size_t>(count);
  }
  return true;
}

bool AtomicFile::Replace(const std::string& path, const std::string& contents) {
  const std::string target = Target(path);
  struct stat status {};
  // Keeps an existing file's permission bits, special bits included; a new file gets the masked
  // default.
  const mode_t mode = stat(target.c_str(), &status) == 0 ? (status.st_mode & 07777) : NewFileMode();
  // Placed in the target's folder, so rename stays on one file system. mkostemp fills in the X's.
  std::string temporary = target + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // fchmod is needed because mkostemp creates the file with mode 0600. The steps short-circuit in
  // order, and fsync makes the data durable before the rename.
  const bool written = fchmod(fd, mode) == 0 && WriteAll(fd, contents) && fsync(fd) == 0;
  if (!written) {
    CloseKeepingError(fd);
  } else if (close(fd) == 0 && rename(temporary.c_str(), target.c_str()) == 0) {
    // The rename itself reaches the disk with the folder.
    const int folder = open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
      fsync(folder);
      close(folder);
    }
    return true;
  }
  // Saves errno so that unlink cannot overwrite the cause of the failure.
  const int saved = errno;
  unlink(temporary.c_str());
  errno = saved;
  return false;
}

}  // namespace winapi
