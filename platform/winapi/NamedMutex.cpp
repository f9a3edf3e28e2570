#include "platform/winapi/NamedMutex.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/winapi/WinBase.h"

namespace winapi {

namespace {

// Named mutexes this process holds a handle to, so that a second handle
// shares the object (and its ownership) as on Windows.
std::mutex gNamesMutex;
std::map<std::string, std::weak_ptr<NamedMutex>> gNames;

std::string SafeName(const std::string& name) {
  std::string safe;
  for (const char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '.' || c == '_' || c == '-';
    safe += plain ? c : '_';
  }
  return safe;
}

bool IsFolder(const char* path) {
  struct stat status {};
  return path && path[0] == '/' && stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

DWORD ErrorOf(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case ELOOP:
      return ERROR_ACCESS_DENIED;
    case ENOENT:
    case ENOTDIR:
      return ERROR_PATH_NOT_FOUND;
    default:
      return ERROR_INVALID_HANDLE;
  }
}

// The lock file, opened; -1 with errno set when it cannot be, or when
// someone else owns it (a file planted in a shared folder).
int OpenLockFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return -1;
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != getuid()) {
    close(fd);
    errno = EACCES;
    return -1;
  }
  return fd;
}

}  // namespace

NamedMutex::~NamedMutex() {
  if (mLockFd >= 0) close(mLockFd);
}

std::string NamedMutex::LockFilePath(const std::string& name) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (IsFolder(runtime)) return std::string(runtime) + "/" + SafeName(name) + ".mutex";
  return "/tmp/" + SafeName(name) + ".mutex." + std::to_string(getuid());
}

std::shared_ptr<NamedMutex> NamedMutex::CreateUnnamed() {
  return std::shared_ptr<NamedMutex>(new NamedMutex(-1));
}

NamedMutex::Result NamedMutex::Acquire(const std::string& name, bool create) {
  std::lock_guard<std::mutex> lock(gNamesMutex);
  Result result;
  if (std::shared_ptr<NamedMutex> known = gNames[name].lock()) {
    result.mutex = known;
    result.existed = true;
    return result;
  }
  const int fd = OpenLockFile(LockFilePath(name));
  if (fd < 0) {
    result.error = ErrorOf(errno);
    return result;
  }
  // Nobody holds the name when an exclusive lock can be had. Whoever holds
  // it keeps a shared lock, so that every handle keeps the name alive.
  result.existed = flock(fd, LOCK_EX | LOCK_NB) != 0;
  if (!result.existed && !create) {
    close(fd);
    result.error = ERROR_FILE_NOT_FOUND;
    return result;
  }
  if (flock(fd, LOCK_SH | LOCK_NB) != 0) {
    result.error = ErrorOf(errno);
    close(fd);
    return result;
  }
  result.mutex = std::shared_ptr<NamedMutex>(new NamedMutex(fd));
  gNames[name] = result.mutex;
  return result;
}

void NamedMutex::TakeOwnership(DWORD thread) {
  mOwner = thread;
  ++mCount;
}

bool NamedMutex::Release(DWORD thread) {
  if (mCount == 0 || mOwner != thread) return false;
  if (--mCount == 0) mOwner = 0;
  return true;
}

}  // namespace winapi
